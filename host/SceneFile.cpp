/*
 * Saves the host's objects to a binary file and adds the objects of such a file to a host. An
 * 8-byte mark, a version and an object count come first; each object then has its name length,
 * name, nine doubles of transform, form length and stored form. Both functions must keep this
 * order in step. Loading creates objects as it goes and does not clear the host, so those made
 * before a failure stay there.
 */
#include "host/SceneFile.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "host/ByteStreams.h"

namespace host {
namespace {

constexpr char kMagic[8] = {'O', 'L', 'V', 'S', 'C', 'E', 'N', 'E'};
constexpr uint32_t kVersion = 1;
// Checked before the name is resized, so a damaged length cannot ask for gigabytes.
constexpr uint32_t kMaxName = 4096;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

bool writeBytes(std::FILE* f, const void* p, size_t n) { return std::fwrite(p, 1, n, f) == n; }
bool readBytes(std::FILE* f, void* p, size_t n) { return std::fread(p, 1, n, f) == n; }
// Integers go out in the machine's own byte order, as the transform's doubles do.
bool writeU32(std::FILE* f, uint32_t v) { return writeBytes(f, &v, 4); }
bool readU32(std::FILE* f, uint32_t& v) { return readBytes(f, &v, 4); }

}  // namespace

bool saveScene(ReferenceHost& host, const std::string& path, std::string& error) {
    File file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    std::FILE* f = file.get();
    bool ok = writeBytes(f, kMagic, 8) && writeU32(f, kVersion) &&
              writeU32(f, static_cast<uint32_t>(host.objects().size()));
    for (const auto& object : host.objects()) {
        const std::vector<uint8_t> form = host.storedForm(*object);
        // After the first failed write, ok short-circuits the rest, so nothing more is appended
        // behind a gap.
        ok = ok && writeU32(f, static_cast<uint32_t>(object->name.size())) &&
             writeBytes(f, object->name.data(), object->name.size()) &&
             writeBytes(f, object->transform.scale, 24) && writeBytes(f, object->transform.rotation, 24) &&
             writeBytes(f, object->transform.translation, 24) && writeU32(f, static_cast<uint32_t>(form.size())) &&
             writeBytes(f, form.data(), form.size());
    }
    if (!ok) error = "cannot write " + path;
    return ok;
}

bool loadScene(ReferenceHost& host, const std::string& path, std::string& error) {
    File file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::FILE* f = file.get();
    char magic[8];
    uint32_t version = 0, count = 0;
    if (!readBytes(f, magic, 8) || std::memcmp(magic, kMagic, 8) != 0 || !readU32(f, version) ||
        version != kVersion || !readU32(f, count)) {
        error = path + " is not an Olvenar scene file";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameLength = 0, formLength = 0;
        std::string name;
        Transform transform;
        bool ok = readU32(f, nameLength) && nameLength <= kMaxName;
        if (ok) {
            name.resize(nameLength);
            ok = readBytes(f, name.data(), nameLength) && readBytes(f, transform.scale, 24) &&
                 readBytes(f, transform.rotation, 24) && readBytes(f, transform.translation, 24) &&
                 readU32(f, formLength);
        }
        // Reached before createObject, so damage in the name, transform or form length adds no
        // object for this entry.
        if (!ok) {
            error = path + ": object " + std::to_string(i) + " is damaged";
            return false;
        }
        HostObject* object = host.createObject();
        if (object == nullptr) {
            error = "the plug-in did not create an object";
            return false;
        }
        // Taken just after the form length, where the form begins. For a first object with a
        // 4-byte name this is 16 + 4 + 4 + 72 + 4 = 100, so a form length of 45 puts the next
        // object at 145, even if the plug-in read fewer bytes.
        const long formStart = std::ftell(f);
        FileStream stream{f, false};
        host.objectType().readObject(object->pluginObject, FileStream::transfer, &stream, 0);
        // The next object starts after the recorded length, whatever the object read.
        if (std::fseek(f, formStart + static_cast<long>(formLength), SEEK_SET) != 0) {
            error = path + ": object " + std::to_string(i) + " is damaged";
            return false;
        }
        object->name = name;
        object->transform = transform;
    }
    return true;
}

}  // namespace host
