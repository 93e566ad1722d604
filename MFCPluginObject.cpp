#include "MFCPluginObject.h"

#include <cstdarg>

#include "MFCTextFormat.h"

namespace {
// Process-wide channel slots: the host calls one operation at a time on one thread.
TextFn textFunction = nullptr;
void* channelContext = nullptr;  // context of whichever channel was entered last
}  // namespace

MFCPluginObject::MFCPluginObject(ObjectHostContext* hostContext) : hostContext(hostContext) {
    channelContext = nullptr;
}

MFCPluginObject::~MFCPluginObject() = default;

int32_t MFCPluginObject::reservedOperation3(int32_t, int32_t) { return ErrNotSupported; }
int32_t MFCPluginObject::objectQuery(int32_t) { return 0; }
bool MFCPluginObject::isValid() { return true; }

int32_t MFCPluginObject::storedSize() {
    countOnly = true;
    countedBytes = 0;
    countedTotal = 0;
    writeData();
    countOnly = false;
    // A form the host's 32-bit size cannot describe is refused rather than wrapped.
    return countedTotal > INT32_MAX ? ErrNotSupported : countedBytes;
}

int32_t MFCPluginObject::queryObjectInfo(ObjectInfo* info) {
    if (hostContext == nullptr || hostContext->fillObjectInfo == nullptr) return ErrNoHostFunction;
    // The host may run other entries while it answers (write or export another object), which
    // set the channel slots: the text channel of the running operation is put back afterwards.
    const TextFn text = textFunction;
    void* const context = channelContext;
    const int32_t result = hostContext->fillObjectInfo(this, info);
    textFunction = text;
    channelContext = context;
    return result;
}

int32_t MFCPluginObject::callHost(int32_t a, int32_t b) {
    if (hostContext == nullptr || hostContext->hostCallback == nullptr) return ErrNoHostFunction;
    return hostContext->hostCallback(this, a, b);
}

int32_t MFCPluginObject::notifyChanged(int32_t code) {
    if (hostContext == nullptr || hostContext->objectChanged == nullptr) return ErrNoHostFunction;
    return hostContext->objectChanged(this, code);
}

void MFCPluginObject::enterStreamOperation(StreamFn fn, void* streamContext, int32_t readArgument) {
    streamFn = fn;
    channelContext = streamContext;
    readArg = readArgument;
}

void MFCPluginObject::enterTextOperation(TextFn fn, void* textContext) {
    textFunction = fn;
    channelContext = textContext;
}

void* MFCPluginObject::sharedChannelContext() { return channelContext; }

int32_t MFCPluginObject::transfer(void* p, int32_t n) {
    // A missing stream function transfers nothing; the caller sees 0 like a failed transfer.
    return streamFn != nullptr ? streamFn(channelContext, p, n) : 0;
}

int32_t MFCPluginObject::transferOut(const void* p, int32_t n) {
    if (countOnly) {
        countedTotal += n;
        countedBytes = countedTotal > INT32_MAX ? INT32_MAX : static_cast<int32_t>(countedTotal);
        return countedBytes;
    }
    // The same host function reads and writes; it takes a non-const buffer.
    return transfer(const_cast<void*>(p), n);
}

int32_t MFCPluginObject::read8(void* p) { return transfer(p, 8); }
int32_t MFCPluginObject::read4(void* p) { return transfer(p, 4); }
int32_t MFCPluginObject::read1(void* p) { return transfer(p, 1); }
int32_t MFCPluginObject::write8(const void* p) { return transferOut(p, 8); }
int32_t MFCPluginObject::write4(const void* p) { return transferOut(p, 4); }
int32_t MFCPluginObject::write1(const void* p) { return transferOut(p, 1); }
int32_t MFCPluginObject::writeBlock(const void* p, int32_t n) { return transferOut(p, n); }

void MFCPluginObject::writeText(const char* format, ...) {
    if (textFunction == nullptr) return;
    char buffer[TextPieceBufferBytes];
    va_list args;
    va_start(args, format);
    mfc::formatTextV(buffer, sizeof buffer, format, args);
    va_end(args);
    textFunction(channelContext, buffer);
}

void MFCPluginObject::writeText(const mfc::NumberFormat& format, const double* values) {
    if (textFunction == nullptr) return;
    char buffer[TextPieceBufferBytes];
    format.format(buffer, sizeof buffer, values);
    textFunction(channelContext, buffer);
}

void MFCPluginObject::writeFormatted(const char* piece) {
    if (textFunction != nullptr) textFunction(channelContext, piece);
}
