/* Resource numbers and texts of the plug-in module: read by the resource script on Windows
 * and, through the table generated from that script, by the headless build, so both builds
 * carry the same resources. */
#ifndef OLVENAR_RESOURCE_H
#define OLVENAR_RESOURCE_H

#define IDS_VERSION 1
#define OLVENAR_VERSION_TEXT "B1.0.4"
/* The same version as numbers, for the module's version resource (Version.rc). */
#define OLVENAR_VERSION_MAJOR 1
#define OLVENAR_VERSION_MINOR 0
#define OLVENAR_VERSION_PATCH 4

#define IDB_BSPLINE 130
#define IDI_OLVENAR 131
#define IDD_OBJECT_PANEL 102
#define IDD_BSPLINE_CREATION 136
/* Dialog initialisation data (the items of a dialog's lists), as MFC reads it. */
#define RT_DIALOG_INIT 240
#define DIALOG_INIT_ADD_STRING 0x0403

/* Property panel (dialog 102). */
#define IDC_RADIUS_X 1009
#define IDC_RADIUS_Y 1010
#define IDC_RADIAL_DIVISIONS 1039
#define IDC_WIRE_FRAME_MODE 1040
#define IDC_PRIMITIVE 1041
#define IDC_MODE_LABEL 1042
#define IDC_SHOW_POINTS 1043
#define IDC_ROTATION 1048
#define IDC_RESOLUTION 1049
#define IDC_CONSTRUCT 1059
#define IDC_ADD_LINEAR 1060
#define IDC_ADD_EXTRAPOLATED 1061

/* BSpline Creation (dialog 136). */
#define IDC_START 1050
#define IDC_INCREMENT 1051
#define IDC_COUNT_LABEL 1052
#define IDC_END 1053
#define IDC_AMPLITUDE_X 1054
#define IDC_FREQUENCY_X 1057
#define IDC_SLOPE_X 1058
#define IDC_AMPLITUDE_Y 1059
#define IDC_FREQUENCY_Y 1062
#define IDC_SLOPE_Y 1063
#define IDC_AMPLITUDE_Z 1064
#define IDC_FUNCTION_X 1065
#define IDC_FUNCTION_Y 1066
#define IDC_FREQUENCY_Z 1067
#define IDC_SLOPE_Z 1068
#define IDC_FUNCTION_Z 1069
#define IDC_PREVIEW 1070

#endif
