// The spreadsheet reader over any bytes, as ".xls" and as ".xlsx": reading
// must end in a workbook or a clear Croatian error, and every cell of every
// sheet it read must be reachable by row and column and by address. In the
// fuzz build the ".xls" reader program is its sanitized build, and a fault it
// reports stops the target as one of its own would.
#include "platform/sheets/workbook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/base/error.h"
#include "platform/sheets/xls_proces.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

#ifdef VELTRANO_XLS_SANITIZED
// The reader's sanitizer reports go to files of this folder (its standard
// error is not kept, and it may write no file: a report only leaves the
// file's name). Its heap is limited by the sanitizer, as the address space of
// the ordinary reader is by the program. Faults of the library that are known
// and kept out of the program by the reader's process are suppressed (see
// the suppressions file), so that the fuzzer goes past them.
const QTemporaryDir& izvjestaji() {
    static const QTemporaryDir mapa;
    return mapa;
}

QByteArray opcije() {
    return ":detect_leaks=0:allocator_may_return_null=1:soft_rss_limit_mb=2048:"
           "max_allocation_size_mb=2048:print_stacktrace=1:suppressions=" VELTRANO_XLS_SUPRESIJE;
}

void citacSaSanitizerima() {
    static const bool postavljeno = [] {
        auto& l = veltrano::sheets::xls::limits();
        l.program = QStringLiteral(VELTRANO_XLS_SANITIZED);
        l.memoryBytes = -1;
        const QByteArray log = ":log_path=" + izvjestaji().filePath("xls").toLocal8Bit();
        qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + opcije() + log);
        qputenv("UBSAN_OPTIONS", qgetenv("UBSAN_OPTIONS") + log + ":print_stacktrace=1");
        return true;
    }();
    (void)postavljeno;
}

// After a report the reader reads the file once more with its report on
// standard error: a fault stops the target with the report's text (a note
// that the heap limit was reached is none).
void bezIzvjestaja(const QString& xls) {
    QDir mapa(izvjestaji().path());
    if (mapa.entryList(QDir::Files).isEmpty()) return;
    for (const QString& ime : mapa.entryList(QDir::Files)) mapa.remove(ime);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QString::fromLocal8Bit(opcije()));
    env.insert(QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("print_stacktrace=1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral(VELTRANO_XLS_SANITIZED), {xls});
    if (!p.waitForFinished(60000)) p.kill();
    const QByteArray izvjestaj = p.readAllStandardError();
    if (izvjestaj.contains("ERROR: AddressSanitizer") || izvjestaj.contains("runtime error") ||
        izvjestaj.contains("ERROR: UndefinedBehaviorSanitizer")) {
        std::fputs(izvjestaj.constData(), stderr);
        std::abort();
    }
}
#else
void citacSaSanitizerima() {}
void bezIzvjestaja(const QString&) {}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    citacSaSanitizerima();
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
        if (QLatin1String(ime) == QLatin1String("a.xls")) bezIzvjestaja(path);
    }
    return 0;
}
