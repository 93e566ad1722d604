// The base of every plug-in object: the state of its two channels to the host (TextSink for
// exported text, ByteStream for stored data), its export flags and its host context.
#pragma once

#include <cstdint>

#include "MFCInterface.h"
#include "platform/NonCopyable.h"

namespace mfc {
class NumberFormat;
}

class MFCPluginObject : private platform::NonCopyable {
public:
    // hostContext is the host's record for this object; kept, never owned. Clears the shared
    // channel context.
    explicit MFCPluginObject(ObjectHostContext* hostContext);
    virtual ~MFCPluginObject();

    // Virtual operations in the host's slot order.
    virtual void setDefaults() = 0;
    virtual void getWireFrameCounts(int32_t* vectorCount, int32_t* edgeCount) = 0;
    virtual int32_t reservedOperation3(int32_t a, int32_t b);  // ErrNotSupported
    virtual void buildWireFrame(void* hostTarget, AddVectorFn addVector, AddEdgeFn addEdge) = 0;
    virtual void queryPair(void* out1, void* out2) = 0;
    virtual void queryValue(int32_t a, int32_t b, int32_t c, int32_t* out, int32_t d) = 0;
    virtual int32_t applyField(int32_t controlId, double value) = 0;
    virtual int32_t objectQuery(int32_t value);  // 0
    virtual bool describeField(int32_t controlId, NumericFieldInfo* info) = 0;
    virtual int32_t storedSize();                 // count-only pass over writeData; ErrNotSupported past 2 GB
    virtual bool isValid();                       // true
    virtual int32_t readData() = 0;
    virtual int32_t writeData() = 0;
    virtual int32_t exportObject(const char* name) = 0;
    virtual void exportHookA() = 0;
    virtual int32_t exportHookB(int32_t arg) = 0;
    virtual void exportHookC() = 0;
    // Calls into the host; each reads its function from hostContext at the moment of the call
    // and skips a missing context or function (ErrNoHostFunction).
    virtual int32_t queryObjectInfo(ObjectInfo* info);
    virtual int32_t callHost(int32_t a, int32_t b);
    virtual int32_t notifyChanged(int32_t code);

    // ---- channel entry, done by the descriptor callbacks before an operation runs
    void enterStreamOperation(StreamFn fn, void* streamContext, int32_t readArgument);
    static void enterTextOperation(TextFn fn, void* textContext);
    static void* sharedChannelContext();

    // ---- ByteStream primitives: streamFn's result, or in count-only mode the new count
    int32_t read8(void* p);
    int32_t read4(void* p);
    int32_t read1(void* p);
    int32_t write8(const void* p);
    int32_t write4(const void* p);
    int32_t write1(const void* p);
    int32_t writeBlock(const void* p, int32_t n);

    // ---- TextSink: formats one piece (cut to 2047 characters) and hands it to the host in one
    // call; nothing happens while no text function is installed.
    static void writeText(const char* format, ...) OLV_PRINTF_FORMAT(1, 2);
    // The same for a format read once beforehand: values holds its numbers in order.
    static void writeText(const mfc::NumberFormat& format, const double* values);
    // The same for a piece the caller has already formatted (terminated, shorter than
    // TextPieceBufferBytes): handed to the host as it stands, in one call.
    static void writeFormatted(const char* piece);

    StreamFn streamFn = nullptr;
    int32_t countedBytes = 0;
    bool countOnly = false;
    int32_t readArg = 0;
    uint32_t flags = 0;  // 1: export as a declaration; 8: export only a reference
    ObjectHostContext* hostContext = nullptr;

private:
    int64_t countedTotal = 0;  // the count-only pass, wide: countedBytes cannot hold more than 2 GB
    int32_t transfer(void* p, int32_t n);
    int32_t transferOut(const void* p, int32_t n);
};

enum : uint32_t { ObjectFlagDeclare = 1u, ObjectFlagReference = 8u };
enum : size_t { TextPieceBufferBytes = 2048 };
