// The PNG reader's code for the host-side tests that read pictures back.
#define STB_IMAGE_IMPLEMENTATION
#include "host/pictures/Stb.h"
