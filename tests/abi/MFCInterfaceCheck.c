/* The host records' header compiles on its own as C (as a host written in C would use it); on
 * 32-bit targets its offset assertions check the host's layouts. */
#include "MFCInterface.h"

int olvenarAbiHeaderCheck(void) { return (int)sizeof(PluginInfo); }
