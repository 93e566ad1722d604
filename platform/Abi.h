/* Calling convention and export marks of everything that crosses the host boundary.
 *
 * The host is a 32-bit Windows program that calls plain cdecl functions. Every function type in
 * the host records and every exported entry point carries OLV_CALL; the two exports also carry
 * OLV_EXPORT. This header is plain C and is the only place where the two differ by target. */
#ifndef OLVENAR_PLATFORM_ABI_H
#define OLVENAR_PLATFORM_ABI_H

#if defined(_WIN32)
#  define OLV_CALL __cdecl
#  define OLV_EXPORT __declspec(dllexport)
#else
#  define OLV_CALL
#  define OLV_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#  define OLV_EXTERN_C extern "C"
#else
#  define OLV_EXTERN_C
#endif

#endif
