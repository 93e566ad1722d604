// The reference host's own scene file: every object's name, transform and stored form.
//
// Layout (little-endian): "OLVSCENE" version:u32 count:u32, then per object
// nameLength:u32 name transform:9×f64 (scale, rotation, translation) formLength:u32 form, where
// form is what the object's writeObject wrote. Loading creates each object with createObject
// and hands its form to readObject through a stream bounded to the form's recorded bytes; an
// object whose form is refused or read past its end is removed again and named in the error.
#pragma once

#include <string>

#include "host/plugin/ReferenceHost.h"

namespace host {

bool saveScene(ReferenceHost& host, const std::string& path, std::string& error);
// Adds the file's objects to the host's scene; false with `error` on an unreadable or damaged
// file (objects read before the damage stay).
bool loadScene(ReferenceHost& host, const std::string& path, std::string& error);

}  // namespace host
