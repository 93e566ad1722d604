// Host-side panel tests: the loaded plug-in, the host's views and the property panel the host
// makes for the plug-in's type.
#pragma once

#include <memory>

#include "host/panel/Panel.h"
#include "host/views/Views.h"
#include "tests/host/HostFixture.h"

class LoadedPanel : public LoadedPlugin {
protected:
    void SetUp() override {
        LoadedPlugin::SetUp();
        views = std::make_unique<host::Views>(host);
        panel = std::make_unique<host::Panel>(host, views.get());
        ASSERT_NE(panel->panel(), nullptr);
        ASSERT_NE(panel->panelWindow(), nullptr);
    }
    void TearDown() override {
        panel.reset();
        views.reset();
        LoadedPlugin::TearDown();
    }

    std::unique_ptr<host::Views> views;
    std::unique_ptr<host::Panel> panel;
};
