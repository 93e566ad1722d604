/* Resource numbers and texts of the plug-in module: read by the resource script on Windows
 * and by the headless resource table, so both builds carry the same resources. */
#ifndef OLVENAR_RESOURCE_H
#define OLVENAR_RESOURCE_H

#define IDS_VERSION 1
#define OLVENAR_VERSION_TEXT "B1.0.4"

#define IDB_BSPLINE 130
#define IDI_OLVENAR 131
#define IDD_OBJECT_PANEL 102
#define IDD_BSPLINE_CREATION 136

#endif
