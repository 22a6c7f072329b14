/*
 * Writes a Sheet to an .xlsx file with libxlsxwriter. writeXlsx() checks the sizes, lets the
 * library fill a temporary file beside the target, and renames it over the target after a
 * successful close. Errors leave as exceptions, and two destructors clean up on the way: Workbook
 * closes the library's handle, then QTemporaryFile removes its file. For that order the workbook
 * must be declared after the temporary file.
 */
#include "platform/sheets/sheets.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

#include "platform/base/error.h"

namespace veltrano::sheets {
namespace {

// Excel's limits; libxlsxwriter refuses a cell or sheet beyond them.
constexpr int kMaxRows = 1'048'576;
constexpr int kMaxCols = 16'384;
constexpr int kMaxCellChars = 32'767;

QString greska(const QString& path, const QString& razlog) {
    return QStringLiteral("Tablica %1 nije spremljena: %2")
        .arg(QDir::toNativeSeparators(path), razlog);
}

// A tab name without the characters Excel forbids, at most 31 characters.
QByteArray imeLista(const QString& name) {
    // Replaces first, then cuts, then trims, so a space left at the cut goes too. "Ulaz/izlaz"
    // becomes "Ulaz_izlaz", and a name with nothing left becomes "List1".
    QString s = name;
    for (QChar& c : s)
        if (QStringLiteral("[]:*?/\\").contains(c)) c = u'_';
    s = s.left(31).trimmed();
    return s.isEmpty() ? QByteArrayLiteral("List1") : s.toUtf8();
}

// Closes the workbook when the writing stops half way.
struct Workbook {
    lxw_workbook* wb = nullptr;
    ~Workbook() {
        if (wb) workbook_close(wb);
    }
};

}  // namespace

void writeXlsx(const QString& path, const Sheet& sheet) {
    if (sheet.rows.size() > static_cast<size_t>(kMaxRows))
        throw Error(greska(path, QStringLiteral("ima više od %1 redova.").arg(kMaxRows)));

    const QFileInfo target(path);
    QTemporaryFile tmp(target.absolutePath() + u'/' + target.fileName() +
                       QStringLiteral(".XXXXXX"));
    if (!tmp.open())
        throw Error(greska(path, QStringLiteral("mapa %1 ne prima nove datoteke.")
                                     .arg(QDir::toNativeSeparators(target.absolutePath()))));
    // The temporary file only reserves a unique name; the library opens it by path itself.
    tmp.close();
    const QByteArray tmpName = QFile::encodeName(tmp.fileName());

    Workbook book;
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;  // rows go to disk as they are written
    book.wb = workbook_new_opt(tmpName.constData(), &options);
    if (!book.wb) throw Error(greska(path, QStringLiteral("radna knjiga se ne može otvoriti.")));
    lxw_worksheet* ws = workbook_add_worksheet(book.wb, imeLista(sheet.name).constData());
    if (!ws) throw Error(greska(path, QStringLiteral("list se ne može dodati.")));

    for (size_t c = 0; c < sheet.colWidths.size() && c < static_cast<size_t>(kMaxCols); ++c)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             sheet.colWidths[c], nullptr);
    lxw_format* bold = nullptr;
    if (sheet.boldFirstRow) {
        bold = workbook_add_format(book.wb);
        format_set_bold(bold);
    }

    // With constant_memory the rows must be written in ascending order, since a finished row is
    // already on disk and cannot be reached again.
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const QStringList& row = sheet.rows[r];
        if (row.size() > kMaxCols)
            throw Error(greska(
                path, QStringLiteral("red %1 ima više od %2 stupaca.").arg(r + 1).arg(kMaxCols)));
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (row[c].isEmpty()) continue;
            // size() counts UTF-16 units, so a character outside the basic plane counts twice.
            if (row[c].size() > kMaxCellChars)
                throw Error(greska(
                    path, QStringLiteral("ćelija u redu %1, stupcu %2 ima više od %3 znakova.")
                              .arg(r + 1)
                              .arg(c + 1)
                              .arg(kMaxCellChars)));
            const lxw_error e =
                worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       row[c].toUtf8().constData(), r == 0 ? bold : nullptr);
            if (e != LXW_NO_ERROR) throw Error(greska(path, QString::fromUtf8(lxw_strerror(e))));
        }
    }

    const lxw_error e = workbook_close(book.wb);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared before the
    // check; the destructor would otherwise close it a second time.
    book.wb = nullptr;
    if (e != LXW_NO_ERROR) throw Error(greska(path, QString::fromUtf8(lxw_strerror(e))));
    // QTemporaryFile creates its file for the owner alone, and the rename keeps the permissions it
    // finds.
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther);
    // std::rename replaces an existing target, which QFile::rename refuses to do; the shared
    // folder keeps both names on one file system.
    if (std::rename(tmpName.constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw Error(greska(path, QStringLiteral("datoteka se ne može zamijeniti.")));
}

}  // namespace veltrano::sheets
