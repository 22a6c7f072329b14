// The libzip functions the program calls, opened on first use (see
// platform/base/lazy_library.h): a start that packs and unpacks nothing does
// not load libzip, nor the crypto and bzip2 libraries it brings.
#include <zip.h>

#include "platform/base/lazy_library.h"

VELTRANO_LAZY_LIBRARY(libzip, VELTRANO_LIBZIP_SONAME)

#define LIBZIP(ret, name, params, args) VELTRANO_LAZY_FUNCTION(libzip(), ret, name, params, args)

LIBZIP(zip_t*, zip_open, (const char* path, int flags, int* error), (path, flags, error))
LIBZIP(zip_t*, zip_open_from_source, (zip_source_t * source, int flags, zip_error_t* error),
       (source, flags, error))
LIBZIP(int, zip_close, (zip_t * archive), (archive))
LIBZIP(void, zip_discard, (zip_t * archive), (archive))
LIBZIP(void, zip_error_init, (zip_error_t * error), (error))
LIBZIP(void, zip_error_fini, (zip_error_t * error), (error))
LIBZIP(void, zip_error_set, (zip_error_t * error, int ze, int se), (error, ze, se))
LIBZIP(zip_int64_t, zip_error_to_data, (const zip_error_t* error, void* data, zip_uint64_t length),
       (error, data, length))
LIBZIP(zip_int64_t, zip_get_num_entries, (zip_t * archive, zip_flags_t flags), (archive, flags))
LIBZIP(const char*, zip_get_name, (zip_t * archive, zip_uint64_t index, zip_flags_t flags),
       (archive, index, flags))
LIBZIP(const char*, zip_get_archive_comment, (zip_t * archive, int* length, zip_flags_t flags),
       (archive, length, flags))
LIBZIP(int, zip_set_archive_comment, (zip_t * archive, const char* comment, zip_uint16_t length),
       (archive, comment, length))
LIBZIP(void, zip_stat_init, (zip_stat_t * stat), (stat))
LIBZIP(int, zip_stat_index,
       (zip_t * archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* stat),
       (archive, index, flags, stat))
LIBZIP(zip_file_t*, zip_fopen_index, (zip_t * archive, zip_uint64_t index, zip_flags_t flags),
       (archive, index, flags))
LIBZIP(zip_int64_t, zip_fread, (zip_file_t * file, void* buffer, zip_uint64_t length),
       (file, buffer, length))
LIBZIP(int, zip_fclose, (zip_file_t * file), (file))
LIBZIP(zip_int64_t, zip_file_add,
       (zip_t * archive, const char* name, zip_source_t* source, zip_flags_t flags),
       (archive, name, source, flags))
LIBZIP(int, zip_file_get_external_attributes,
       (zip_t * archive, zip_uint64_t index, zip_flags_t flags, zip_uint8_t* system,
        zip_uint32_t* attributes),
       (archive, index, flags, system, attributes))
LIBZIP(int, zip_file_set_external_attributes,
       (zip_t * archive, zip_uint64_t index, zip_flags_t flags, zip_uint8_t system,
        zip_uint32_t attributes),
       (archive, index, flags, system, attributes))
LIBZIP(int, zip_file_set_mtime,
       (zip_t * archive, zip_uint64_t index, time_t mtime, zip_flags_t flags),
       (archive, index, mtime, flags))
LIBZIP(zip_source_t*, zip_source_function,
       (zip_t * archive, zip_source_callback callback, void* userdata),
       (archive, callback, userdata))
LIBZIP(zip_source_t*, zip_source_buffer_create,
       (const void* data, zip_uint64_t length, int freep, zip_error_t* error),
       (data, length, freep, error))
LIBZIP(void, zip_source_free, (zip_source_t * source), (source))
LIBZIP(zip_source_t*, zip_source_buffer,
       (zip_t * archive, const void* data, zip_uint64_t length, int freep),
       (archive, data, length, freep))
