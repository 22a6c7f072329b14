// The reader of ".xls" workbooks, a small program of its own: the library
// behind it reads outside files that may be hostile, so the program runs it
// in a short-lived process with limits and takes the cells back on a pipe.
//
// Usage: veltrano-xls FILE. The answer on standard output, one record a line:
//   "VXLS1"                     first line
//   "L\t<name>"                 a sheet; the cells after it are its own
//   "I\t<row>\t<col>\t<value>"  a whole number
//   "D\t<row>\t<col>\t<value>"  a real number, "%.17g"
//   "T\t<row>\t<col>\t<text>"   a text or a time
//   "A\t<row>\t<col>\t<text>"   a date, "yyyy-mm-dd" and perhaps a time
//   "G\t<what>[\t<sheet>]"      the file cannot be read: "otvaranje",
//                               "lozinka", "popis" or "list" with its number
//   "K"                         the end of a whole answer
// Rows and columns count from 1. Texts are UTF-8 with "\\", tab, CR and LF
// written as "\\\\", "\\t", "\\r" and "\\n".
#include <freexl.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr unsigned int kMaxRowsXls = 65'536;
constexpr unsigned int kMaxColsXls = 256;

void escaped(const char* text) {
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
            case '\\':
                std::fputs("\\\\", stdout);
                break;
            case '\t':
                std::fputs("\\t", stdout);
                break;
            case '\r':
                std::fputs("\\r", stdout);
                break;
            case '\n':
                std::fputs("\\n", stdout);
                break;
            default:
                std::fputc(*p, stdout);
        }
    }
}

int refuse(const char* what, unsigned int sheet = 0) {
    if (sheet > 0)
        std::printf("G\t%s\t%u\n", what, sheet);
    else
        std::printf("G\t%s\n", what);
    return 0;
}

struct Handle {
    const void* h = nullptr;
    ~Handle() {
        if (h) freexl_close(h);
    }
};

int read(const char* path) {
    std::fputs("VXLS1\n", stdout);
    Handle xls;
    if (freexl_open(path, &xls.h) != FREEXL_OK) return refuse("otvaranje");
    unsigned int password = 0;
    if (freexl_get_info(xls.h, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED)
        return refuse("lozinka");
    unsigned int sheets = 0;
    if (freexl_get_info(xls.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        return refuse("popis");
    for (unsigned int i = 0; i < sheets && i < 0xFFFF; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.h, static_cast<unsigned short>(i), &name) != FREEXL_OK ||
            freexl_select_active_worksheet(xls.h, static_cast<unsigned short>(i)) != FREEXL_OK)
            return refuse("list", i + 1);
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(xls.h, &rows, &cols) != FREEXL_OK)
            return refuse("list", i + 1);
        std::fputs("L\t", stdout);
        escaped(name);
        std::fputc('\n', stdout);
        // The library keeps a table of the stated size; a cell it does not
        // hold is skipped.
        const unsigned int toRow = std::min(rows, kMaxRowsXls);
        const unsigned int toCol = std::min<unsigned int>(cols, kMaxColsXls);
        for (unsigned int r = 0; r < toRow; ++r) {
            for (unsigned int c = 0; c < toCol; ++c) {
                FreeXL_CellValue v{};
                if (freexl_get_cell_value(xls.h, r, static_cast<unsigned short>(c), &v) !=
                    FREEXL_OK)
                    continue;
                switch (v.type) {
                    case FREEXL_CELL_INT:
                        std::printf("I\t%u\t%u\t%d\n", r + 1, c + 1, v.value.int_value);
                        break;
                    case FREEXL_CELL_DOUBLE:
                        std::printf("D\t%u\t%u\t%.17g\n", r + 1, c + 1, v.value.double_value);
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                    case FREEXL_CELL_TIME:
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                        std::printf("%c\t%u\t%u\t",
                                    v.type == FREEXL_CELL_DATE || v.type == FREEXL_CELL_DATETIME
                                        ? 'A'
                                        : 'T',
                                    r + 1, c + 1);
                        escaped(v.value.text_value);
                        std::fputc('\n', stdout);
                        break;
                    default:
                        break;
                }
            }
        }
    }
    std::fputs("K\n", stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: veltrano-xls FILE\n", stderr);
        return 2;
    }
    const int rc = read(argv[1]);
    return std::fflush(stdout) == 0 ? rc : 1;
}
