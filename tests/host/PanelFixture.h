// Host-side panel tests: the loaded plug-in, the host's views and the property panel the host
// makes for the plug-in's type.
#pragma once

#include <memory>
#include <vector>

#include "host/panel/Panel.h"
#include "host/views/Views.h"
#include "tests/host/HostFixture.h"
#include "tests/host/ViewsSpy.h"

// Every message that reaches the panel's host window, kept for the tests to read.
struct HostWindowRecord : host::HostWindowObserver {
    void messageReceived(const host::ReceivedMessage& message) override { received.push_back(message); }
    std::vector<host::ReceivedMessage> received;
};

class LoadedPanel : public LoadedPlugin {
protected:
    void SetUp() override {
        LoadedPlugin::SetUp();
        views = std::make_unique<host::Views>(host);
        spy = std::make_unique<ViewsSpy>(*views);
        panel = std::make_unique<host::Panel>(host, views.get());
        panel->watchHostWindow(&hostWindow);
        ASSERT_NE(panel->panel(), nullptr);
        ASSERT_NE(panel->panelWindow(), nullptr);
    }
    void TearDown() override {
        panel.reset();
        spy.reset();
        views.reset();
        LoadedPlugin::TearDown();
    }

    std::unique_ptr<host::Views> views;
    std::unique_ptr<ViewsSpy> spy;
    std::unique_ptr<host::Panel> panel;
    HostWindowRecord hostWindow;
};
