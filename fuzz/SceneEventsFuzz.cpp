// libFuzzer target: sequences of scene events and mouse messages through the scene extension.
// Objects are created, selected, deleted and dragged; views are made and destroyed, also in the
// middle of a drag; redraws, per-view queries and the scene operations that have no use here
// come in between. A small host of its own stands behind the SceneDescriptor: four view windows
// of the platform backend of any size (none, one pixel, large), a world-to-pixel mapping of any
// scale, transforms of any scale (also zero), rotation and translation, and an ObjectInfo that
// may name another kind of object or another plug-in's type of the same name.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/FieldValues.h"
#include "fuzz/InProcessPlugin.h"
#include "platform/Platform.h"
#include "tests/support/ByteStream.h"

namespace {

// Bounds the work per input; a run ends earlier when the input has no bytes left.
constexpr int kLargestSteps = 64;
constexpr int kViews = 4, kWidth = 320, kHeight = 240;
// The host's own answer to what object an id names.
enum InfoHabit { OwnObject, OtherKind, ForeignTypeId, ForeignTypeName, kInfoHabits };
// A handle is 500 plus the view's index, so 502 is view 2. An index passed where a handle belongs
// gives a negative kind, and the mapping functions answer -1.
constexpr int32_t kFirstViewHandle = 500;

// Pairs the id the extension hears in events with the object behind it. The scene owns the object
// from addObject until removeObject.
struct SceneObject {
    int32_t id = 0;
    void* object = nullptr;
};

// Static state that outlives an input: the fuzz entry resets sizes, placement, mapping and habit
// at the start, and empties windows and objects at the end.
struct Scene {
    ObjectTypeDescriptor* type = nullptr;
    std::vector<SceneObject> objects;
    platform::WindowHandle windows[kViews] = {};
    int32_t viewState[kViews] = {};
    int32_t width[kViews] = {}, height[kViews] = {};
    double scale[3] = {1, 1, 1}, rotation[3] = {}, translation[3] = {};
    InfoHabit infoHabit = OwnObject;
    ObjectTypeDescriptor foreign{};
    double pixelsPerUnit = 4.0;
    int32_t nextId = 1;
} scene;

platform::LResult OLV_WINDOW_PROC_CALL hostView(platform::WindowHandle, uint32_t, platform::WParam, platform::LParam) {
    return 0;
}

// Traps instead of using assert, so the test also holds in a build with NDEBUG.
void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Null for an id that was never given out or whose object is gone; getObjectInfo turns that into
// -1.
void* pluginObjectOf(int32_t id) {
    for (const SceneObject& o : scene.objects)
        if (o.id == id) return o.object;
    return nullptr;
}

// The id is ignored: every object shares the one placement held in the scene.
int32_t OLV_CALL getObjectTransform(int32_t, ObjectTransform* out) {
    if (out == nullptr) return -1;
    for (int i = 0; i < 3; ++i) {
        out->scale[i] = scene.scale[i];
        out->rotation[i] = scene.rotation[i];
        out->translation[i] = scene.translation[i];
    }
    return 0;
}
// OtherKind changes the kind alone and keeps the right type; the two foreign habits keep the kind
// and swap the type. The object pointer is the real one in each case, so only the kind or the type
// tells the extension to leave it alone.
int32_t OLV_CALL getObjectInfo(int32_t id, ObjectInfo* out) {
    if (out == nullptr) return -1;
    void* object = pluginObjectOf(id);
    if (object == nullptr) return -1;
    out->objectKind = scene.infoHabit == OtherKind ? 7 : ObjectKindPluginObject;
    out->pluginObject = object;
    out->typeDescriptor = scene.infoHabit == OwnObject || scene.infoHabit == OtherKind ? scene.type : &scene.foreign;
    return 0;
}
int32_t OLV_CALL redrawViews(int32_t) { return 0; }
int32_t OLV_CALL drawLine(int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t) { return 0; }
int32_t OLV_CALL worldToScreen(int32_t handle, const Vec3Record* w, int32_t* pixel) {
    const int kind = handle - kFirstViewHandle;
    if (kind < 0 || kind >= kViews) return -1;
    // The view's index doubles as its kind. XY shows (x, y), YZ shows (-y, z), the others (x, z).
    const double a = kind == ViewKindYZ ? -w->y : w->x, b = kind == ViewKindXY ? w->y : w->z;
    // Pixel rows grow downwards, so b is subtracted. With 320 x 240 and 4 pixels per unit, a = 10
    // and b = 5 give pixel (160 + 40, 120 - 20) = (200, 100).
    const double x = scene.width[kind] / 2 + a * scene.pixelsPerUnit, y = scene.height[kind] / 2 - b * scene.pixelsPerUnit;
    // The host's own rounding keeps every pixel within its 32-bit range.
    pixel[0] = std::isfinite(x) && std::fabs(x) < 1e9 ? static_cast<int32_t>(x) : 0;
    // NaN, infinity and anything from 1e9 up become 0, because converting a double that does not
    // fit to int32_t is undefined.
    pixel[1] = std::isfinite(y) && std::fabs(y) < 1e9 ? static_cast<int32_t>(y) : 0;
    return 0;
}
int32_t OLV_CALL screenToWorld(int32_t handle, int32_t x, int32_t y, Vec3Record* out) {
    const int kind = handle - kFirstViewHandle;
    if (kind < 0 || kind >= kViews) return -1;
    // A mapping of no pixels per unit puts every pixel on one world point.
    const double unitsPerPixel = scene.pixelsPerUnit != 0.0 ? 1.0 / scene.pixelsPerUnit : 0.0;
    // Undoes the centring and scaling of worldToScreen: at 4 pixels per unit in a 320 x 240 view,
    // pixel (200, 100) gives (10, 5, 0).
    out->x = (x - scene.width[kind] / 2) * unitsPerPixel;
    out->y = (scene.height[kind] / 2 - y) * unitsPerPixel;
    out->z = 0;
    return 0;
}
// Filled from the scene at each call, so a size, state or window changed by a step shows at the
// next query. After destroyViews the window in it is null.
int32_t OLV_CALL getViewInfo(int32_t index, ViewInfo* out) {
    if (out == nullptr || index < 0 || index >= kViews) return -1;
    out->nWidth = scene.width[index];
    out->nHeight = scene.height[index];
    out->viewKind = index;
    out->viewState = scene.viewState[index];
    out->hWnd = scene.windows[index];
    out->viewHandle = kFirstViewHandle + index;
    out->drawLine = drawLine;
    out->screenToWorld = screenToWorld;
    out->worldToScreen = worldToScreen;
    return 0;
}

// Built on the first call and kept for the whole process. calloc leaves the entries not set here
// null; the host's callbacks go in before GetInterfaceFunctions, which supplies onEvent and the
// other entries called below.
SceneDescriptor& sceneDescriptor() {
    static SceneDescriptor* d = [] {
        fuzzing::objectType();
        auto* record = static_cast<SceneDescriptor*>(std::calloc(1, sizeof(SceneDescriptor)));
        record->size = sizeof(SceneDescriptor);
        record->version = SceneExtensionVersion;
        record->getObjectTransform = getObjectTransform;
        record->getObjectInfo = getObjectInfo;
        record->redrawViews = redrawViews;
        record->getViewInfo = getViewInfo;
        if (GetInterfaceFunctions(1, record) != 0) std::abort();
        // Another plug-in's type: once with another identifier, once with another name.
        scene.foreign = fuzzing::objectType();
        return record;
    }();
    return *d;
}

// Makes just the windows that are missing, so it can follow a partial or full teardown. The event
// comes last, when getViewInfo already has all four windows to hand out.
void makeViews(SceneDescriptor& d) {
    for (int i = 0; i < kViews; ++i)
        if (scene.windows[i] == nullptr)
            scene.windows[i] = platform::createWindow("view", hostView, {i * 330, 0, i * 330 + kWidth, kHeight});
    d.onEvent(0, SceneEventViewsCreated);
}

// The announcement goes out while the windows still exist; without it the extension finds them
// gone untold. Clearing each handle lets makeViews make the window again and the mouse steps skip
// it.
void destroyViews(SceneDescriptor& d, bool announced) {
    if (announced) d.onEvent(0, SceneEventViewsGoing);
    for (platform::WindowHandle& window : scene.windows) {
        if (window != nullptr) platform::destroyWindow(window);
        window = nullptr;
    }
}

// Writes a stored form by hand: one byte, a 32-bit count, 24 bytes per point, two doubles and six
// 32-bit integers, 45 + 24 * n bytes in all. Two points make 93.
void addObject(FuzzedDataProvider& in) {
    std::vector<uint8_t> form;
    // Appends the raw bytes of the value, so the type of each argument fixes the layout: 2.0 takes
    // eight bytes, 2 would take four and shift all that follows.
    auto put = [&form](const auto& value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        form.insert(form.end(), p, p + sizeof value);
    };
    const int32_t points = in.ConsumeIntegralInRange<int32_t>(0, 5);
    put(uint8_t{1});
    put(points);
    for (int i = 0; i < 3 * points; ++i) put(in.ConsumeBool() ? fuzzing::pickDouble(in) : in.ConsumeFloatingPointInRange<double>(-30, 30));
    put(2.0);
    put(2.0);
    // A braced list is evaluated left to right, so the same input bytes fill the same parameters
    // with any compiler.
    const int32_t parameters[6] = {in.ConsumeIntegralInRange<int32_t>(0, 6), 0, 2, in.ConsumeIntegralInRange<int32_t>(0, 1), 0,
                                   in.ConsumeIntegralInRange<int32_t>(0, 3)};
    for (int32_t p : parameters) put(p);
    void* object = scene.type->createObject(nullptr);
    if (object == nullptr) return;
    testsupport::ByteStream stream(form.data(), form.size());
    scene.type->readObject(object, testsupport::ByteStream::read, &stream, 0);
    // Ids count up from 1 and are not given out again, so the id of a deleted object names nothing
    // afterwards.
    scene.objects.push_back({scene.nextId++, object});
}

// `at` must be a valid index. During the event getObjectInfo can still find the object; the entry
// is erased last, which shifts the later ones down.
void removeObject(SceneDescriptor& d, size_t at) {
    d.onEvent(scene.objects[at].id, SceneEventObjectDeleted);  // before the object goes, as hosts do
    scene.type->deleteObject(scene.objects[at].object);
    scene.objects.erase(scene.objects.begin() + static_cast<long>(at));
}

// A press on one of the object's points where the mapping puts it with no placement, in one of
// the three flat views, then a few moves with the button held and maybe the release.
void dragFromPoint(SceneDescriptor& d, FuzzedDataProvider& in, const SceneObject& o) {
    // The stored form of an object of this target (at most five points), in room made for it.
    testsupport::ByteStream form(512);
    scene.type->writeObject(o.object, testsupport::ByteStream::write, &form);
    // Too short to hold the leading byte and the count.
    if (form.size() < 5) return;
    int32_t count = 0;
    std::memcpy(&count, form.bytes().data() + 1, 4);
    // The whole form must be there before a point is read from it: 117 bytes for three points. A
    // negative count is taken as 0 here, since as size_t it would be huge, and is turned away
    // below.
    if (form.size() < 45 + 24 * static_cast<size_t>(count > 0 ? count : 0)) return;
    const int view = in.ConsumeIntegralInRange<int>(0, 2);
    if (count <= 0 || scene.windows[view] == nullptr) return;
    Vec3Record w;
    // Point i starts at byte 5 + 24 * i, so point 2 is at 53. The offset is not aligned for a
    // double, hence memcpy.
    std::memcpy(&w, form.bytes().data() + 5 + 24 * in.ConsumeIntegralInRange<int32_t>(0, count - 1), sizeof w);
    int32_t pixel[2] = {0, 0};
    worldToScreen(kFirstViewHandle + view, &w, pixel);
    // Selected first, so that the press meets an object the extension has been told is selected.
    d.onEvent(o.id, SceneEventSelection);
    // Takes `pixel` by reference: each message carries the position as last moved.
    auto send = [&](uint32_t message, platform::WParam keys) {
        platform::sendMessage(scene.windows[view], message, keys, platform::packPoint(pixel[0], pixel[1]));
    };
    send(platform::MsgMouseMove, 0);
    send(platform::MsgLButtonDown, 1);
    // Moves add up, so three of them end at most 60 pixels from the press on each axis, possibly
    // outside the view.
    for (int i = in.ConsumeIntegralInRange<int>(1, 3); i > 0; --i) {
        pixel[0] += in.ConsumeIntegralInRange<int>(-20, 20);
        pixel[1] += in.ConsumeIntegralInRange<int>(-20, 20);
        send(platform::MsgMouseMove, 1);
    }
    // With no release the drag stays open, and later steps can delete the object or destroy the
    // views in the middle of it.
    if (in.ConsumeBool()) send(platform::MsgLButtonUp, 0);
}

const uint32_t kMouseMessages[] = {platform::MsgMouseMove, platform::MsgLButtonDown, platform::MsgLButtonUp,
                                   platform::MsgRButtonDown};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SceneDescriptor& d = sceneDescriptor();
    scene.type = &fuzzing::objectType();
    FuzzedDataProvider in(data, size);
    // Undoes what cases 11 to 14 of an earlier input set. It comes before makeViews, so the views
    // are announced with their ordinary sizes.
    for (int i = 0; i < 3; ++i) {
        scene.scale[i] = 1.0;
        scene.rotation[i] = scene.translation[i] = 0.0;
    }
    for (int i = 0; i < kViews; ++i) {
        scene.width[i] = kWidth;
        scene.height[i] = kHeight;
    }
    scene.pixelsPerUnit = 4.0;
    scene.infoHabit = OwnObject;
    makeViews(d);

    for (int step = 0; step < kLargestSteps && in.remaining_bytes() > 0; ++step) {
        // Drawn before the switch, whether or not the case uses it. With no objects it is 0 and
        // names nothing, so each case that indexes with it tests for an empty list first.
        const size_t pick = scene.objects.empty() ? 0 : in.ConsumeIntegralInRange<size_t>(0, scene.objects.size() - 1);
        // A new case needs a higher upper bound here, which also changes how saved inputs are
        // read.
        switch (in.ConsumeIntegralInRange<int>(0, 16)) {
            case 0:
                if (scene.objects.size() < 4) addObject(in);
                break;
            case 1:
                // The range reaches ids that name no object, such as -1 and 0, as well as ones
                // that may.
                d.onEvent(scene.objects.empty() || in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-1, 6)
                                                                    : scene.objects[pick].id,
                          SceneEventSelection);
                break;
            case 2:
                if (!scene.objects.empty()) removeObject(d, pick);
                break;
            case 3:
                d.onEvent(0, SceneEventRedraw);
                break;
            case 4:
            case 5:
            case 6: {
                const int view = in.ConsumeIntegralInRange<int>(0, kViews - 1);
                const uint32_t message = kMouseMessages[in.ConsumeIntegralInRange<int>(0, 3)];
                // Up to 10 pixels beyond the window on every side, as a captured mouse can report.
                const int x = in.ConsumeIntegralInRange<int>(-10, kWidth + 10), y = in.ConsumeIntegralInRange<int>(-10, kHeight + 10);
                if (scene.windows[view] != nullptr)
                    platform::sendMessage(scene.windows[view], message, in.ConsumeIntegralInRange<platform::WParam>(0, 3),
                                          platform::packPoint(x, y));
                break;
            }
            case 7:
                // The views go, announced or not, in a drag or not, and may come back.
                destroyViews(d, in.ConsumeBool());
                if (in.ConsumeBool()) makeViews(d);
                break;
            case 8: {
                ViewInfo view{};
                getViewInfo(in.ConsumeIntegralInRange<int32_t>(0, kViews - 1), &view);
                // The record is local to this step, and may carry a null window when the views are
                // gone.
                d.onViewRedraw(in.ConsumeBool() ? ViewRedrawPluginDrawing : in.ConsumeIntegral<int32_t>(), &view);
                break;
            }
            case 9: {
                int32_t out = 0;
                // Handles 499 to 504: the first and the last belong to no view.
                d.queryView(kFirstViewHandle + in.ConsumeIntegralInRange<int32_t>(-1, kViews), &out);
                break;
            }
            case 10:
                scene.viewState[in.ConsumeIntegralInRange<int>(0, kViews - 1)] = in.ConsumeIntegralInRange<int32_t>(0, 3);
                break;
            case 11:
                scene.scale[in.ConsumeIntegralInRange<int>(0, 2)] = in.ConsumeBool() ? 0.0 : fuzzing::pickDouble(in);
                scene.pixelsPerUnit = in.ConsumeBool() ? 4.0 : fuzzing::pickDouble(in);
                break;
            case 12: {
                // Rotation in degrees and translation, ordinary or any.
                const int axis = in.ConsumeIntegralInRange<int>(0, 2);
                const bool plain = in.ConsumeBool();
                // Plain angles are multiples of 45 degrees from -180 to 180.
                scene.rotation[axis] = plain ? in.ConsumeIntegralInRange<int>(-4, 4) * 45.0 : fuzzing::pickDouble(in);
                scene.translation[axis] = plain ? in.ConsumeIntegralInRange<int>(-20, 20) : fuzzing::pickDouble(in);
                break;
            }
            case 13: {
                // Changes the size the host reports, not the window itself, so the two may
                // disagree. It covers empty, negative, odd and larger than the window.
                static const int32_t sizes[] = {0, 1, 2, 11, 320, 241, 4000, -5};
                const int view = in.ConsumeIntegralInRange<int>(0, kViews - 1);
                scene.width[view] = sizes[in.ConsumeIntegralInRange<int>(0, 7)];
                scene.height[view] = in.ConsumeBool() ? sizes[in.ConsumeIntegralInRange<int>(0, 7)] : in.ConsumeIntegral<int16_t>();
                break;
            }
            case 14: {
                scene.infoHabit = static_cast<InfoHabit>(in.ConsumeIntegralInRange<int>(0, kInfoHabits - 1));
                // Sets both fields each time, so a foreign type differs from the real one in the
                // field its habit names and an earlier habit leaves no trace.
                scene.foreign.extensionId[0] = scene.infoHabit == ForeignTypeId ? 0 : scene.type->extensionId[0];
                std::strncpy(scene.foreign.typeName, scene.infoHabit == ForeignTypeName ? "BSplineX" : "BSpline",
                             sizeof scene.foreign.typeName);
                break;
            }
            case 15: {
                // The entries this extension has no use for answer 0.
                const int32_t a = in.ConsumeIntegral<int32_t>(), b = in.ConsumeIntegral<int32_t>(), c = in.ConsumeIntegral<int32_t>();
                switch (in.ConsumeIntegralInRange<int>(0, 6)) {
                    case 0: check(d.op3(a, b, c) == 0); break;
                    case 1: check(d.op4(a) == 0); break;
                    case 2: check(d.op5(a, b, c) == 0); break;
                    case 3: check(d.op6(a, b, c) == 0); break;
                    case 4: check(d.op8(a, b, c) == 0); break;
                    // The answers of op9 and op10 are not checked; the calls just have to return.
                    case 5: d.op9(a, b); break;
                    default: d.op10(a); break;
                }
                break;
            }
            case 16:
                if (!scene.objects.empty()) dragFromPoint(d, in, scene.objects[pick]);
                break;
        }
    }
    // Views go first, announced, which also covers a drag left open; then each object gets its
    // deleted event. The next input starts with no windows and no objects.
    destroyViews(d, true);
    while (!scene.objects.empty()) removeObject(d, scene.objects.size() - 1);
    platform::takeTraceLines();
    return 0;
}
