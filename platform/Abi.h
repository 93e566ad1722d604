/* Calling conventions and export marks: of everything that crosses the host boundary, and of
 * the system's window procedures.
 *
 * The host is a 32-bit Windows program that calls plain cdecl functions. Every function type in
 * the host records and every exported entry point carries OLV_CALL; the two exports also carry
 * OLV_EXPORT. Window procedures carry OLV_WINDOW_PROC_CALL, the system's convention for them.
 * This header is plain C and is the only place where the targets differ. */
#ifndef OLVENAR_PLATFORM_ABI_H
#define OLVENAR_PLATFORM_ABI_H

#if defined(_WIN32)
#  define OLV_CALL __cdecl
#  define OLV_EXPORT __declspec(dllexport)
#  define OLV_WINDOW_PROC_CALL __stdcall
#else
#  define OLV_CALL
#  define OLV_EXPORT __attribute__((visibility("default")))
#  define OLV_WINDOW_PROC_CALL
#endif

/* A function whose arguments from position `first` on are checked against the printf format at
 * position `at`. */
#if defined(__GNUC__)
#  define OLV_PRINTF_FORMAT(at, first) __attribute__((format(printf, at, first)))
#else
#  define OLV_PRINTF_FORMAT(at, first)
#endif

#ifdef __cplusplus
#  define OLV_EXTERN_C extern "C"
#else
#  define OLV_EXTERN_C
#endif

#endif
