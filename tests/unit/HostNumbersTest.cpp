// The numbers the host knows: the scene and panel protocol of MFCInterface.h, and the module's
// resource numbers (the ids of the panel's fields reach the host through describeField and
// applyField; templates, bitmap and string are found by number). Everything else names them;
// this is where a renumbering of either header shows up.
#include <gtest/gtest.h>

#include "MFCInterface.h"
#include "Olvenar/resources/resource.h"

namespace {

// One row of a table: the identifier's text for the failure message, the value the headers give
// now and the value it must keep.
struct Number {
    const char* name;
    // Both values are held as long, so macros and enumerators fit the same row and compare as one
    // type.
    long actual, expected;
};

// The # operator takes the argument unexpanded while the second use is expanded, so
// OLV_NUMBER(IDB_BSPLINE, 130) gives {"IDB_BSPLINE", 130, 130} as long as the header agrees. The
// expected number must stay a literal, as naming the constant there would compare it with itself.
#define OLV_NUMBER(name, expected) {#name, name, expected}

// Rows are checked one by one and need not be distinct: 1059 is expected for both IDC_CONSTRUCT
// and IDC_AMPLITUDE_Y.
TEST(HostNumbers, ResourceNumbersStayWhatTheHostKnows) {
    const Number numbers[] = {
        OLV_NUMBER(IDS_VERSION, 1),
        OLV_NUMBER(IDB_BSPLINE, 130),
        OLV_NUMBER(IDI_OLVENAR, 131),
        OLV_NUMBER(IDD_OBJECT_PANEL, 102),
        OLV_NUMBER(IDD_BSPLINE_CREATION, 136),
        OLV_NUMBER(IDC_RADIUS_X, 1009),
        OLV_NUMBER(IDC_RADIUS_Y, 1010),
        OLV_NUMBER(IDC_RADIAL_DIVISIONS, 1039),
        OLV_NUMBER(IDC_WIRE_FRAME_MODE, 1040),
        OLV_NUMBER(IDC_PRIMITIVE, 1041),
        OLV_NUMBER(IDC_MODE_LABEL, 1042),
        OLV_NUMBER(IDC_SHOW_POINTS, 1043),
        OLV_NUMBER(IDC_ROTATION, 1048),
        OLV_NUMBER(IDC_RESOLUTION, 1049),
        OLV_NUMBER(IDC_CONSTRUCT, 1059),
        OLV_NUMBER(IDC_ADD_LINEAR, 1060),
        OLV_NUMBER(IDC_ADD_EXTRAPOLATED, 1061),
        OLV_NUMBER(IDC_START, 1050),
        OLV_NUMBER(IDC_INCREMENT, 1051),
        OLV_NUMBER(IDC_COUNT_LABEL, 1052),
        OLV_NUMBER(IDC_END, 1053),
        OLV_NUMBER(IDC_AMPLITUDE_X, 1054),
        OLV_NUMBER(IDC_FREQUENCY_X, 1057),
        OLV_NUMBER(IDC_SLOPE_X, 1058),
        OLV_NUMBER(IDC_AMPLITUDE_Y, 1059),
        OLV_NUMBER(IDC_FREQUENCY_Y, 1062),
        OLV_NUMBER(IDC_SLOPE_Y, 1063),
        OLV_NUMBER(IDC_AMPLITUDE_Z, 1064),
        OLV_NUMBER(IDC_FUNCTION_X, 1065),
        OLV_NUMBER(IDC_FUNCTION_Y, 1066),
        OLV_NUMBER(IDC_FREQUENCY_Z, 1067),
        OLV_NUMBER(IDC_SLOPE_Z, 1068),
        OLV_NUMBER(IDC_FUNCTION_Z, 1069),
        OLV_NUMBER(IDC_PREVIEW, 1070),
    };
    // EXPECT carries on after a mismatch, so one run lists all changed numbers. The name is
    // streamed because the macro itself would print only n.actual and n.expected.
    for (const Number& n : numbers) EXPECT_EQ(n.actual, n.expected) << n.name;
}

// Numbers repeat between groups, so a value has meaning only within its own: 1 is
// SceneEventObjectDeleted, QueryViewNothing and ViewKindXZ alike. The view kinds run from 0 to 3
// and SceneViewCount is 4, one more than the last of them.
TEST(HostNumbers, ProtocolNumbersStayWhatTheHostKnows) {
    const Number numbers[] = {
        OLV_NUMBER(SceneEventObjectDeleted, 1),
        OLV_NUMBER(SceneEventSelection, 2),
        OLV_NUMBER(SceneEventRedraw, 4),
        OLV_NUMBER(SceneEventViewsCreated, 7),
        OLV_NUMBER(SceneEventViewsGoing, 8),
        OLV_NUMBER(ChangeCodeObjectChanged, 12),
        OLV_NUMBER(ViewRedrawPluginDrawing, 202),
        OLV_NUMBER(QueryViewOverPoint, 3),
        OLV_NUMBER(QueryViewOverPointValue, 18),
        OLV_NUMBER(QueryViewNothing, 1),
        OLV_NUMBER(ApplyFieldAnswer, 17),
        OLV_NUMBER(ViewKindXY, 0),
        OLV_NUMBER(ViewKindXZ, 1),
        OLV_NUMBER(ViewKindYZ, 2),
        OLV_NUMBER(ViewKindPerspective, 3),
        OLV_NUMBER(SceneViewCount, 4),
        OLV_NUMBER(ViewStateNoDragA, 1),
        OLV_NUMBER(ViewStateNoDragB, 2),
        OLV_NUMBER(ObjectKindPluginObject, 29),
        OLV_NUMBER(ExtensionKindObjectType, 1),
        OLV_NUMBER(ExtensionKindScene, 2),
    };
    for (const Number& n : numbers) EXPECT_EQ(n.actual, n.expected) << n.name;
}

}  // namespace
