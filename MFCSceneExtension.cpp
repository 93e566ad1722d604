/*
 * Turns the host's plain function calls into virtual calls on the installed scene extension.
 * writeCallbacks stores the functions in the descriptor, and each looks the extension up when it
 * is called, so a record filled earlier gets fixed answers once the extension is destroyed. The
 * constructor does not fill the slot: until installAsCurrent runs, the entries answer with their
 * fallbacks too.
 */
#include "MFCSceneExtension.h"

namespace sceneCallbacks {

// The SceneDescriptor entry of `operation`: a plain function that forwards to the installed
// scene extension, or answers Fallback without one. The operations are noexcept: no exception
// can reach the host.
template <auto Operation, int32_t Fallback>
struct Entry;
// Matching on the member pointer gives call the operation's own result and argument types. An
// operation not declared noexcept does not match, and the build stops at the undefined primary
// template.
template <typename Result, typename... Args, Result (MFCSceneExtension::*Operation)(Args...) noexcept,
          int32_t Fallback>
struct Entry<Operation, Fallback> {
    static Result OLV_CALL call(Args... args) {
        MFCSceneExtension* extension = MFCSceneExtension::current();
        // For a void operation the cast discards Fallback, so one template serves both sorts.
        if (extension == nullptr) return static_cast<Result>(Fallback);
        return (extension->*Operation)(args...);
    }
};
template <auto Operation, int32_t Fallback = 0>
constexpr auto entry = Entry<Operation, Fallback>::call;

// One entry for two operations: notice type 1 goes to operation12, type 2 to operation13.
int32_t OLV_CALL onNotice(int32_t type, int32_t value) {
    if (type == 1) return entry<&MFCSceneExtension::operation12>(value);
    // operation13 returns nothing, so type 2 answers 0, as does an unknown type.
    if (type == 2) entry<&MFCSceneExtension::operation13>(value);
    return 0;
}

}  // namespace sceneCallbacks

using namespace sceneCallbacks;

MFCSceneExtension::MFCSceneExtension(const uint8_t* identifier) : MFCExtensionOfKind(SceneExtensionVersion, identifier) {}

int32_t MFCSceneExtension::operation3(int32_t, int32_t, int32_t) noexcept { return 0; }
int32_t MFCSceneExtension::operation4(int32_t) noexcept { return 0; }
int32_t MFCSceneExtension::operation5(int32_t, int32_t, int32_t) noexcept { return 0; }
int32_t MFCSceneExtension::operation6(int32_t, int32_t, int32_t) noexcept { return 0; }
int32_t MFCSceneExtension::operation8(int32_t, int32_t, int32_t) noexcept { return 0; }
void MFCSceneExtension::operation9(int32_t, int32_t) noexcept {}
void MFCSceneExtension::operation10(int32_t) noexcept {}
int32_t MFCSceneExtension::operation12(int32_t) noexcept { return 0; }
void MFCSceneExtension::operation13(int32_t) noexcept {}

void MFCSceneExtension::writeCallbacks(SceneDescriptor* d) {
    d->onEvent = entry<&MFCSceneExtension::onEvent>;
    d->op3 = entry<&MFCSceneExtension::operation3>;
    d->op4 = entry<&MFCSceneExtension::operation4>;
    d->op5 = entry<&MFCSceneExtension::operation5>;
    d->op6 = entry<&MFCSceneExtension::operation6>;
    d->onViewRedraw = entry<&MFCSceneExtension::onViewRedraw>;
    d->op8 = entry<&MFCSceneExtension::operation8>;
    d->op9 = entry<&MFCSceneExtension::operation9>;
    d->op10 = entry<&MFCSceneExtension::operation10>;
    // Without an extension this entry answers 1 instead of 0 and leaves *out unwritten.
    d->queryView = entry<&MFCSceneExtension::queryView, 1>;
    d->onNotice = onNotice;
}
