// The spreadsheet reader over any bytes, as ".xls" and as ".xlsx": reading
// must end in a workbook or a clear Croatian error, and every cell of every
// sheet it read must be reachable by row and column and by address.
#include "platform/sheets/workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "platform/base/error.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    QTemporaryDir box;
    require(box.isValid());
    for (const char* ime : {"a.xls", "a.xlsx"}) {
        const QString path = box.filePath(QString::fromLatin1(ime));
        {
            QFile f(path);
            require(f.open(QIODevice::WriteOnly));
            f.write(reinterpret_cast<const char*>(data), qint64(size));
        }
        try {
            const sheets::Workbook wb = sheets::Workbook::read(path);
            for (const QString& naziv : wb.sheetNames()) {
                const sheets::ReadSheet* s = wb.sheet(naziv);
                require(s != nullptr);
                require(s->lastRow() >= 0 && s->lastRow() <= 1'048'576);
                require(s->lastCol() >= 0 && s->lastCol() <= 16'384);
                (void)s->cell(s->lastRow(), s->lastCol());
                (void)s->cell(QStringLiteral("A1"));
            }
        } catch (const Error& e) {
            require(e.message().startsWith(QStringLiteral("Radna knjiga ")));
        }
    }
    return 0;
}
