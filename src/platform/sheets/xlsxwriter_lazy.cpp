// The libxlsxwriter functions the program calls, opened on first use (see
// platform/base/lazy_library.h): a start that writes no workbook does not
// load the library, nor the zip library it brings.
#include <xlsxwriter.h>

#include "platform/base/lazy_library.h"

VELTRANO_LAZY_LIBRARY(xlsxwriter, VELTRANO_XLSXWRITER_SONAME)

#define XLSXWRITER(ret, name, params, args) \
    VELTRANO_LAZY_FUNCTION(xlsxwriter(), ret, name, params, args)

XLSXWRITER(lxw_workbook*, workbook_new_opt, (const char* filename, lxw_workbook_options* options),
           (filename, options))
XLSXWRITER(lxw_worksheet*, workbook_add_worksheet, (lxw_workbook * workbook, const char* name),
           (workbook, name))
XLSXWRITER(lxw_format*, workbook_add_format, (lxw_workbook * workbook), (workbook))
XLSXWRITER(lxw_error, workbook_close, (lxw_workbook * workbook), (workbook))
XLSXWRITER(void, format_set_bold, (lxw_format * format), (format))
XLSXWRITER(lxw_error, worksheet_set_column,
           (lxw_worksheet * worksheet, lxw_col_t first, lxw_col_t last, double width,
            lxw_format* format),
           (worksheet, first, last, width, format))
XLSXWRITER(lxw_error, worksheet_write_string,
           (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char* text,
            lxw_format* format),
           (worksheet, row, col, text, format))
XLSXWRITER(char*, lxw_strerror, (lxw_error error), (error))
