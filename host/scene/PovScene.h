// The host's POV-Ray export: its text channel (TextSink), the export of one object through the
// descriptor, a complete scene holding every object, and where POV-Ray is.
#pragma once

#include <cstdint>
#include <string>

#include "host/plugin/ReferenceHost.h"
#include "host/scene/TextTarget.h"

namespace host {

// ---- text functions the host hands to exportObject ------------------------------------------
// Appends every piece to the std::string that the text context points to.
void OLV_CALL appendText(void* textContext, const char* text);

// Only counts what it receives; for measuring the export without keeping its text.
struct TextCount {
    uint64_t bytes = 0;
    uint64_t pieces = 0;
};
// Adds the piece to the TextCount that the text context points to.
void OLV_CALL countText(void* textContext, const char* text);

// ---- one object -------------------------------------------------------------------------------
// The object flags that change its export, as the plug-in reads them: a declaration
// ("#declare NAME = merge {"), or a reference to one ("object { NAME }").
constexpr uint32_t kExportDeclareFlag = 1u;
constexpr uint32_t kExportReferenceFlag = 8u;

struct ExportedText {
    int32_t result = 0;  // the plug-in's answer: 1 an open merge block, 0 a reference
    std::string text;
};

// The descriptor's exportObject with the given name and a text context of the host's own.
ExportedText exportObject(ReferenceHost& host, const HostObject& object, const std::string& name);
// The same under the object's own name.
ExportedText exportObject(ReferenceHost& host, const HostObject& object);

// ---- a complete scene -------------------------------------------------------------------------
// "#version 3.7;", global settings, a camera and lights that frame every object (the bounds of
// their placed wire-frames), then every object in the host's order. The plug-in leaves each
// merge block open; the host adds a texture, the object's placement and the closing brace. An
// object that exports itself as a reference to an earlier declaration gets that declaration
// first: the host exports it once more with its flags set for a declaration (and then puts the
// flags back), completes the declared block, and places the reference inside an object block
// of its own. Renders in POV-Ray 3.7 as it stands, at any picture size.
//
// The container holds each object's primitives: Merge keeps the plug-in's "merge" block as the
// real host writes it; Union writes the same block as a "union" (no inner surfaces to remove,
// which POV-Ray traces far faster); Mesh2 also gathers the block's triangles and smooth
// triangles into mesh2 objects inside that union (see MeshContainer.h). Each export's text
// goes to `out` as the plug-in hands it over (Mesh2 keeps only the meshes until they are
// complete), so the scene is never held whole.
enum class Container { Merge, Union, Mesh2 };
void writeScene(ReferenceHost& host, TextTarget& out, Container container = Container::Merge);
std::string sceneText(ReferenceHost& host, Container container = Container::Merge);
// writeScene into a file; false with `error` when the file cannot be written in full.
bool writeSceneFile(ReferenceHost& host, const std::string& path, std::string& error,
                    Container container = Container::Merge);

// ---- POV-Ray ----------------------------------------------------------------------------------
// The povray program on PATH (its full path), or "" when it is not installed.
std::string findPovray();

}  // namespace host
