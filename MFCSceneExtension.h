// The base of scene extensions (kind 2, version 201): thirteen operations that the host's
// SceneDescriptor entries reach through the process-wide scene-extension slot.
#pragma once

#include <cstdint>

#include "MFCPluginExtension.h"

class MFCSceneExtension : public MFCExtensionOfKind<MFCSceneExtension, SceneDescriptor, ExtensionKindScene> {
public:
    explicit MFCSceneExtension(const uint8_t* identifier);

    // Operations in slot order, each reached straight from the host: none may throw. The
    // defaults answer 0 (or nothing) and change nothing; the extension answers events, view
    // redraws and view queries itself.
    virtual void initialise() {}
    virtual int32_t onEvent(int32_t objectId, int32_t eventCode) noexcept = 0;
    virtual int32_t operation3(int32_t a, int32_t b, int32_t c) noexcept;
    virtual int32_t operation4(int32_t a) noexcept;
    virtual int32_t operation5(int32_t a, int32_t b, int32_t c) noexcept;
    virtual int32_t operation6(int32_t a, int32_t b, int32_t c) noexcept;
    virtual int32_t onViewRedraw(int32_t redrawCode, ViewInfo* view) noexcept = 0;
    virtual int32_t operation8(int32_t a, int32_t b, int32_t c) noexcept;
    virtual void operation9(int32_t a, int32_t b) noexcept;
    virtual void operation10(int32_t a) noexcept;
    virtual int32_t queryView(int32_t viewHandle, int32_t* out) noexcept = 0;
    virtual int32_t operation12(int32_t a) noexcept;
    virtual void operation13(int32_t a) noexcept;

protected:
    // Writes the callback entries 644 to 688 (byte 652 stays the host's).
    static void writeCallbacks(SceneDescriptor* descriptor);
};
