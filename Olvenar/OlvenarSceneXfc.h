// The scene extension: follows the host's selection and views.
#pragma once

#include "MFCSceneExtension.h"

namespace olvenar {

extern const uint8_t kSceneIdentifier[8];

class OlvenarSceneXfc : public MFCSceneExtension {
public:
    OlvenarSceneXfc();
    ~OlvenarSceneXfc() override;
    void initialise() override;

    int fillInterface(void* record) override;
};

}  // namespace olvenar
