/* Records exchanged with the host, the function types in them, the error codes and the two
 * exported entry points.
 *
 * Plain C, packed to 4 bytes, shared by the plug-in and by the reference host. The offsets are
 * those of the 32-bit host, stated once in the comment beside each field ("148 ...") and after
 * each record ("300 bytes"); tools/record_layout_check.py turns them into static assertions that
 * every 32-bit build compiles with the plug-in. A 64-bit build uses the same structs with wider
 * pointer fields, which only a 64-bit test host ever sees.
 *
 * Ownership, unless a field says otherwise:
 *  - records passed to the plug-in (descriptors, ObjectInfo, ViewInfo, ObjectTransform,
 *    NumericFieldInfo) belong to their creator and are only borrowed for the call;
 *  - PluginInfo belongs to the plug-in and stays readable until the library is unloaded;
 *  - a plug-in object (void*) belongs to the host from createObject to deleteObject.
 *
 * Threads: the plug-in starts none and takes no lock; its process-wide slots (the extension
 * singletons, the panel, the text function, the channel context) are plain data.
 *  - The library entry (DllMain's process attach and detach; the loader's constructor and
 *    destructor on Linux) runs on the thread that loads or unloads the library.
 *  - Everything else arrives on the host's user-interface thread, one call at a time: the two
 *    exports, every callback of ObjectTypeDescriptor and SceneDescriptor, and the window messages
 *    of the panel, its dialogs and the views. The plug-in calls the host's functions (TextFn,
 *    StreamFn, the wire-frame receivers, fillObjectInfo, objectChanged, the scene services) only
 *    on that thread, while it handles one of these. */
#ifndef OLVENAR_MFCINTERFACE_H
#define OLVENAR_MFCINTERFACE_H

#include <stddef.h>
#include <stdint.h>

#include "platform/Abi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- error codes ------------------------------------------------------------------------- */
enum {
    ErrNullRecord = -1,
    ErrVersion = -2,
    ErrRecordSize = -3,
    ErrBadIndex = -4,
    ErrDamagedData = -5,  /* a stored form whose data cannot be taken; the object is unchanged */
    ErrNoHostFunction = -6,
    ErrNotSupported = -30
};

/* A handle of the host's windows (HWND on Windows). */
typedef void* HostWindowHandle;

/* ---- channels ---------------------------------------------------------------------------- */
/* TextSink: one call per piece of exported text; the text is valid during the call only. */
typedef void(OLV_CALL* TextFn)(void* textContext, const char* text);
/* ByteStream: reads or writes byteCount bytes at buffer, depending on the operation running. */
typedef int32_t(OLV_CALL* StreamFn)(void* streamContext, void* buffer, int32_t byteCount);
/* Wire-frame receivers of buildWireFrame. */
typedef void(OLV_CALL* AddVectorFn)(void* hostTarget, double x, double y, double z);
typedef void(OLV_CALL* AddEdgeFn)(void* hostTarget, int32_t from, int32_t to);

struct ObjectInfo;
struct NumericFieldInfo;
struct ObjectHostContext;

/* ---- PluginInfo: built by GetDLLInfo, 912 + 8·n bytes, owned by the plug-in --------------- */
#pragma pack(push, 4)

/* ExtensionEntry.kind, which is also the major version of the extension's host record. */
enum { ExtensionKindObjectType = 1, ExtensionKindScene = 2 };
/* ExtensionEntry.version of each kind: the interface version this plug-in speaks, whose
 * major number (version / 100) is the kind. */
enum { ObjectTypeExtensionVersion = 106, SceneExtensionVersion = 201 };

typedef struct ExtensionEntry {
    int32_t kind;
    int32_t version;
} ExtensionEntry;                       /* 8 bytes */

typedef struct PluginInfo {
    int32_t infoVersion;            /* 0: 1103 */
    char title[32];                 /* 4 */
    char notice[128];               /* 36 */
    char contact[128];              /* 164 */
    char homePage[128];             /* 292 */
    char description[256];          /* 420 */
    void* icon;                     /* 676: icon handle, owned by the plug-in's module */
    uint8_t reserved680[220];       /* 680: zero */
    int32_t extensionCount;         /* 900 */
    ExtensionEntry extensions[1];   /* 904: extensionCount entries (the block is sized for them) */
} PluginInfo;                           /* 912 bytes */

enum { PluginInfoVersion = 1103 };
#define PLUGIN_INFO_BYTES(n) (912u + 8u * (unsigned)(n))

/* ---- ObjectTypeDescriptor: the host's record for extension kind 1 ------------------------- */
typedef void*(OLV_CALL* CreateObjectFn)(struct ObjectHostContext* hostContext);
typedef void(OLV_CALL* ResetObjectFn)(void* object);
typedef int32_t(OLV_CALL* ReadObjectFn)(void* object, StreamFn fn, void* streamContext, int32_t readArg);
typedef int32_t(OLV_CALL* WriteObjectFn)(void* object, StreamFn fn, void* streamContext);
typedef int32_t(OLV_CALL* StoredSizeFn)(void* object);
typedef void(OLV_CALL* CopyObjectFn)(void* target, void* source);
typedef void(OLV_CALL* DeleteObjectFn)(void* object);
typedef void(OLV_CALL* QueryObjectValueFn)(void* object, int32_t a, int32_t b, int32_t c, int32_t* out,
                                           int32_t d);
typedef void(OLV_CALL* CountWireFrameFn)(void* object, int32_t* vectorCount, int32_t* edgeCount);
typedef void(OLV_CALL* BuildWireFrameFn)(void* object, void* hostTarget, AddVectorFn addVector,
                                         AddEdgeFn addEdge);
typedef int32_t(OLV_CALL* ExportObjectFn)(void* object, void* textContext, const char* name, TextFn fn);
typedef void(OLV_CALL* ExportHookAFn)(void* object, void* textContext, TextFn fn);
typedef int32_t(OLV_CALL* ExportHookBFn)(void* object, void* textContext, int32_t arg, TextFn fn);
typedef void(OLV_CALL* ExportHookCFn)(void* object, void* textContext, TextFn fn);
typedef void(OLV_CALL* SetObjectFlagsFn)(void* object, uint32_t keepMask, uint32_t setBits);
typedef void(OLV_CALL* QueryObjectPairFn)(void* object, void* out1, void* out2);
typedef int32_t(OLV_CALL* DescribeFieldFn)(void* object, int32_t controlId, struct NumericFieldInfo* info);
typedef int32_t(OLV_CALL* ApplyFieldFn)(void* object, int32_t controlId, double value);
typedef void*(OLV_CALL* CreatePanelFn)(HostWindowHandle parent);
typedef int32_t(OLV_CALL* DestroyPanelFn)(void* panel);
typedef int32_t(OLV_CALL* ShowObjectInPanelFn)(void* object);
typedef int32_t(OLV_CALL* ObjectQueryFn)(void* object, int32_t value);

/* Host functions, read from the ObjectHostContext at the moment of each call. */
typedef int32_t(OLV_CALL* HostCallbackFn)(void* object, int32_t a, int32_t b);
typedef int32_t(OLV_CALL* FillObjectInfoFn)(void* object, struct ObjectInfo* info);
typedef int32_t(OLV_CALL* ObjectChangedFn)(void* object, int32_t code);

typedef struct ObjectTypeDescriptor {
    uint32_t size;                          /* 0   H */
    int32_t version;                        /* 4   H: version / 100 == 1 */
    uint8_t extensionId[8];                 /* 8   P */
    char typeName[32];                      /* 16  P */
    char nameTemplate[32];                  /* 48  P */
    uint32_t typeFlags;                     /* 80  P */
    CreateObjectFn createObject;            /* 84  P */
    ResetObjectFn resetObject;              /* 88  P */
    ReadObjectFn readObject;                /* 92  P */
    WriteObjectFn writeObject;              /* 96  P */
    StoredSizeFn storedSize;                /* 100 P */
    CopyObjectFn copyObject;                /* 104 P */
    DeleteObjectFn deleteObject;            /* 108 P */
    QueryObjectValueFn queryObjectValue;    /* 112 P */
    CountWireFrameFn countWireFrame;        /* 116 P */
    BuildWireFrameFn buildWireFrame;        /* 120 P */
    ExportObjectFn exportObject;            /* 124 P */
    ExportHookAFn exportHookA;              /* 128 P */
    ExportHookBFn exportHookB;              /* 132 P */
    ExportHookCFn exportHookC;              /* 136 P */
    SetObjectFlagsFn setObjectFlags;        /* 140 P */
    QueryObjectPairFn queryObjectPair;      /* 144 P */
    HostCallbackFn hostCallback;            /* 148 H */
    FillObjectInfoFn fillObjectInfo;        /* 152 H */
    uint8_t host156[56];                    /* 156 H */
    void* zero212;                          /* 212 P: 0 */
    void* zero216;                          /* 216 P: 0 */
    DescribeFieldFn describeField;          /* 220 P */
    ApplyFieldFn applyField;                /* 224 P */
    uint32_t bitmapId;                      /* 228 P */
    void* zero232;                          /* 232 P: 0 */
    CreatePanelFn createPanel;              /* 236 P */
    DestroyPanelFn destroyPanel;            /* 240 P */
    ShowObjectInPanelFn showObjectInPanel;  /* 244 P */
    ObjectQueryFn objectQuery;              /* 248 P */
    uint8_t host252[24];                    /* 252 H */
    ObjectChangedFn objectChanged;          /* 276 H */
    uint8_t host280[20];                    /* 280 H, to the minimum size */
} ObjectTypeDescriptor;                 /* 300 bytes */

/* The record passed to createObject; the object keeps its address (not owned) for its life.
 * Only the three host functions are read, at the offsets the descriptor leaves to the host. */
typedef struct ObjectHostContext {
    uint8_t host0[148];
    HostCallbackFn hostCallback;            /* 148 */
    FillObjectInfoFn fillObjectInfo;        /* 152 */
    uint8_t host156[120];
    ObjectChangedFn objectChanged;          /* 276: may be null */
} ObjectHostContext;                    /* 280 bytes: the part the plug-in reads */

/* ---- ObjectInfo: 7228 bytes in three blocks, zero-filled and headed by the caller -------- */
/* The header words the caller writes: each block's size (its length in the 32-bit record) and
 * version. */
enum {
    ObjectInfoFirstBlockSize = 260,
    ObjectInfoFirstBlockVersion = 102,
    ObjectInfoTypeBlockSize = 800,
    ObjectInfoTypeBlockVersion = 104,
    ObjectInfoExtraBlockSize = 6168,
    ObjectInfoExtraBlockVersion = 102
};

typedef struct ObjectInfo {
    int32_t size;                           /* 0: ObjectInfoFirstBlockSize */
    int32_t version;                        /* 4: ObjectInfoFirstBlockVersion */
    int32_t objectKind;                     /* 8: ObjectKindPluginObject for a plug-in's object */
    uint8_t unused12[152];
    void* typeBlock;                        /* 164: address of typeBlockSize */
    void* extraBlock;                       /* 168: address of extraBlockSize */
    uint8_t unused172[88];
    int32_t typeBlockSize;                  /* 260: ObjectInfoTypeBlockSize */
    int32_t typeBlockVersion;               /* 264: ObjectInfoTypeBlockVersion */
    void* pluginObject;                     /* 268 */
    ObjectTypeDescriptor* typeDescriptor;   /* 272 */
    uint8_t unused276[784];
    int32_t extraBlockSize;                 /* 1060: ObjectInfoExtraBlockSize */
    int32_t extraBlockVersion;              /* 1064: ObjectInfoExtraBlockVersion */
    uint8_t unused1068[6160];
} ObjectInfo;                           /* 7228 bytes */

enum { ObjectKindPluginObject = 29 };

/* ---- NumericFieldInfo: filled by the panel for describeField ------------------------------ */
typedef struct NumericFieldInfo {
    int32_t header;                         /* 0 */
    int32_t style;                          /* 4 */
    double value;                           /* 8 */
    double minimum;                         /* 16 */
    double maximum;                         /* 24 */
    int32_t digits;                         /* 32 */
    double extra1;                          /* 36 */
    double extra2;                          /* 44 */
    double extra3;                          /* 52 */
    double extra4;                          /* 60 */
    double extra5;                          /* 68 */
} NumericFieldInfo;                     /* 76 bytes */

/* ---- ViewInfo and ObjectTransform: records of the scene services -------------------------- */
typedef int32_t(OLV_CALL* DrawLineFn)(int32_t viewHandle, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                      uint32_t colour);
typedef struct Vec3Record { double x, y, z; } Vec3Record;
typedef int32_t(OLV_CALL* ScreenToWorldFn)(int32_t viewHandle, int32_t x, int32_t y, Vec3Record* out);
typedef int32_t(OLV_CALL* WorldToScreenFn)(int32_t viewHandle, const Vec3Record* world, int32_t* pixelOut);

typedef struct ViewInfo {
    int32_t version;                        /* 0: 105 */
    uint8_t unused4[8];
    int32_t nWidth;                         /* 12 */
    int32_t nHeight;                        /* 16 */
    int32_t viewKind;                       /* 20: 0 x-y, 1 x-z, 2 y-z, 3 perspective */
    int32_t viewState;                      /* 24 */
    double dViewX1;                         /* 28 */
    double dViewY1;                         /* 36 */
    double dViewZ1;                         /* 44 */
    uint8_t unused52[28];
    HostWindowHandle hWnd;                  /* 80 */
    uint8_t unused84[8];
    int32_t viewHandle;                     /* 92 */
    DrawLineFn drawLine;                    /* 96 */
    uint8_t unused100[20];
    ScreenToWorldFn screenToWorld;          /* 120 */
    WorldToScreenFn worldToScreen;          /* 124 */
    uint8_t unused128[132];                 /* 128 */
} ViewInfo;                             /* 260 bytes */

typedef struct ObjectTransform {
    int32_t version;                        /* 0: 101 */
    double scale[3];                        /* 4 */
    double rotation[3];                     /* 28: degrees about x, y, z */
    double translation[3];                  /* 52 */
    uint8_t unused76[332];                  /* 76 */
} ObjectTransform;                      /* 408 bytes */

enum { ViewInfoVersion = 105, ObjectTransformVersion = 101 };

/* ViewInfo.viewKind: the plane a view shows, or the perspective view. The scene has
 * SceneViewCount views, indices 0 to SceneViewCount - 1 of getViewInfo. */
enum {
    ViewKindXY = 0,
    ViewKindXZ = 1,
    ViewKindYZ = 2,  /* y runs to the left */
    ViewKindPerspective = 3
};
enum { SceneViewCount = 4 };
/* ViewInfo.viewState values in which no drag may start; what they mean is the host's. */
enum { ViewStateNoDragA = 1, ViewStateNoDragB = 2 };

/* ---- SceneDescriptor: the host's record for extension kind 2 ------------------------------ */
typedef int32_t(OLV_CALL* GetObjectTransformFn)(int32_t objectId, ObjectTransform* out);
typedef int32_t(OLV_CALL* GetObjectInfoFn)(int32_t objectId, ObjectInfo* out);
typedef int32_t(OLV_CALL* RedrawViewsFn)(int32_t what);
typedef int32_t(OLV_CALL* GetViewInfoFn)(int32_t viewIndex, ViewInfo* out);

typedef int32_t(OLV_CALL* SceneEventFn)(int32_t objectId, int32_t eventCode);
typedef int32_t(OLV_CALL* SceneOp3Fn)(int32_t a, int32_t b, int32_t c);
typedef int32_t(OLV_CALL* SceneOp1Fn)(int32_t a);
typedef int32_t(OLV_CALL* SceneViewRedrawFn)(int32_t redrawCode, ViewInfo* view);
typedef void(OLV_CALL* SceneVoid2Fn)(int32_t a, int32_t b);
typedef void(OLV_CALL* SceneVoid1Fn)(int32_t a);
typedef int32_t(OLV_CALL* SceneQueryViewFn)(int32_t viewHandle, int32_t* out);
typedef int32_t(OLV_CALL* SceneNoticeFn)(int32_t type, int32_t value);

/* ---- the numbers of the scene and panel exchanges ---------------------------------------- */
/* onEvent's event codes, in the order of a session: the views exist, an object is selected
 * (0: none), the views were drawn, an object is about to be deleted, the views are about to go. */
enum {
    SceneEventViewsCreated = 7,
    SceneEventSelection = 2,
    SceneEventRedraw = 4,
    SceneEventObjectDeleted = 1,
    SceneEventViewsGoing = 8
};
/* The code of redrawViews and of objectChanged after the plug-in changed an object; what the
 * host makes of it is the host's. */
enum { ChangeCodeObjectChanged = 12 };
/* onViewRedraw's code with which the host asks for the plug-in's own drawing in a view; the
 * plug-in draws for no other code. */
enum { ViewRedrawPluginDrawing = 202 };
/* queryView: the answer and the value stored in *out while the mouse rests on a control point,
 * and the answer otherwise. */
enum { QueryViewOverPoint = 3, QueryViewOverPointValue = 18, QueryViewNothing = 1 };
/* applyField's answer, taken or not. */
enum { ApplyFieldAnswer = 17 };

typedef struct SceneDescriptor {
    uint32_t size;                          /* 0 */
    int32_t version;                        /* 4: version / 100 == 2 */
    uint8_t extensionId[8];                 /* 8   P */
    uint8_t host16[284];
    GetObjectTransformFn getObjectTransform; /* 300 H */
    uint8_t host304[4];
    GetObjectInfoFn getObjectInfo;          /* 308 H */
    uint8_t host312[32];
    RedrawViewsFn redrawViews;              /* 344 H */
    uint8_t host348[16];
    GetViewInfoFn getViewInfo;              /* 364 H */
    uint8_t host368[276];
    SceneEventFn onEvent;                   /* 644 P */
    SceneOp3Fn op3;                         /* 648 P */
    void* host652;                          /* 652: not written by the plug-in */
    SceneOp1Fn op4;                         /* 656 P */
    SceneOp3Fn op5;                         /* 660 P */
    SceneOp3Fn op6;                         /* 664 P */
    SceneViewRedrawFn onViewRedraw;         /* 668 P */
    SceneOp3Fn op8;                         /* 672 P */
    SceneVoid2Fn op9;                       /* 676 P */
    SceneVoid1Fn op10;                      /* 680 P */
    SceneQueryViewFn queryView;             /* 684 P */
    SceneNoticeFn onNotice;                 /* 688 P */
    uint8_t host692[224];                   /* 692 H, to the minimum size */
} SceneDescriptor;                      /* 916 bytes */

#pragma pack(pop)

/* ---- the two exports --------------------------------------------------------------------- */
/* Builds a fresh PluginInfo and stores its address in *out; 0 when it cannot be built, else 1. */
OLV_EXPORT int OLV_CALL GetDLLInfo(PluginInfo** out);
/* Fills the host record of extension `index`; 0 or an error code. */
OLV_EXPORT int OLV_CALL GetInterfaceFunctions(int index, void* record);

typedef int(OLV_CALL* GetDLLInfoFn)(PluginInfo** out);
typedef int(OLV_CALL* GetInterfaceFunctionsFn)(int index, void* record);

#ifdef __cplusplus
}
#endif

#endif
