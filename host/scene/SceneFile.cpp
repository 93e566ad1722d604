/*
 * Saves a host's objects to a binary file and adds them back to a host from one. Both directions
 * go through the same small byte helpers, and the file has no index, so loadScene must read fields
 * in exactly the order saveScene writes them. Loading checks lengths before allocating and creates
 * an object only once its whole record is in memory. Both functions report failure by returning
 * false with a message in error.
 */
#include "host/scene/SceneFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace host {
namespace {

constexpr char kMagic[8] = {'O', 'L', 'V', 'S', 'C', 'E', 'N', 'E'};
constexpr uint32_t kVersion = 1;
// Longest name loadScene accepts, checked before the string is resized so that a corrupt length
// cannot cause a huge allocation.
constexpr uint32_t kMaxName = 4096;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

bool writeBytes(std::FILE* f, const void* p, size_t n) { return std::fwrite(p, 1, n, f) == n; }
bool readBytes(std::FILE* f, void* p, size_t n) { return std::fread(p, 1, n, f) == n; }
// Copies the integer in the machine's own byte order, so the little-endian layout relies on a
// little-endian host.
bool writeU32(std::FILE* f, uint32_t v) { return writeBytes(f, &v, 4); }
bool readU32(std::FILE* f, uint32_t& v) { return readBytes(f, &v, 4); }

// Seeks to the end and back, so the next read continues where it was. A failure gives 0, which
// makes the caller refuse any non-empty form.
uint64_t bytesLeft(std::FILE* f) {
    const long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return end > here ? static_cast<uint64_t>(end - here) : 0;
}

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
        // After one failed write, ok stops all later ones. Each 24 is three doubles, so a 5-byte
        // name with a 100-byte form takes 4 + 5 + 72 + 4 + 100 = 185 bytes.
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
        if (!ok) {
            error = path + ": object " + std::to_string(i) + " is damaged";
            return false;
        }
        // Each object reads from a stream bounded to its own recorded bytes.
        std::vector<uint8_t> form;
        // With 100 bytes left, a recorded length of 101 is refused before resizing; a length of 0
        // passes and reads nothing.
        ok = formLength <= bytesLeft(f);
        if (ok) {
            form.resize(formLength);
            ok = readBytes(f, form.data(), formLength);
        }
        if (!ok) {
            error = path + ": object " + std::to_string(i) + " is damaged";
            return false;
        }
        HostObject* object = host.createObject();
        if (object == nullptr) {
            error = "the plug-in did not create an object";
            return false;
        }
        bool damaged = false;
        host.readStoredForm(*object, form, &damaged);
        if (damaged) {
            error = path + ": object " + std::to_string(i) + " \"" + name + "\" is damaged";
            host.deleteObject(object->id);
            return false;
        }
        // Assigned only after the form is accepted, which is why the message above uses the local
        // name.
        object->name = name;
        object->transform = transform;
    }
    return true;
}

}  // namespace host
