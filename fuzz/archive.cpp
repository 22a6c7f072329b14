// The archive reader over any bytes: opening, listing, reading each member
// into memory and extracting them all must end in a result or a clear error,
// never write beside the target folder, and leave the target either holding
// the archive's files or, after an error, not there at all.
#include "platform/archive/archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "platform/base/error.h"

namespace {

// Scratch space in memory where there is some, so that the sync of each
// extraction costs nothing.
QString scratch() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    static const QString base = scratch();
    QTemporaryDir box(base + QStringLiteral("/veltrano-fuzz-XXXXXX"));
    require(box.isValid());
    const QString path = box.filePath(QStringLiteral("a.zip"));
    {
        QFile f(path);
        require(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QString target = box.filePath(QStringLiteral("cilj"));
    bool extracted = false;
    try {
        const ArchiveReader r(path);
        (void)r.comment();
        for (const QString& name : r.memberNames()) {
            require(r.contains(name));
            try {
                require(r.read(name).size() <= kArchiveMemberLimit);
            } catch (const Error&) {
            }
        }
        try {
            r.extract(target);
            extracted = true;
        } catch (const Error&) {
        }
    } catch (const Error&) {
    }

    // Nothing beside the target; after an error, no target either.
    const QStringList beside =
        QDir(box.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    require(beside == (extracted ? QStringList{QStringLiteral("a.zip"), QStringLiteral("cilj")}
                                 : QStringList{QStringLiteral("a.zip")}));
    // Inside it, only files and folders: no link, and no staging folder left
    // at its top beside what the members' paths begin with.
    QStringList tops;
    try {
        for (QString name : ArchiveReader(path).memberNames()) {
            name.replace(u'\\', u'/');
            for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
                if (part != QLatin1String(".")) {
                    tops << part;
                    break;
                }
            }
        }
    } catch (const Error&) {
    }
    QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        require(!info.isSymLink() && (info.isFile() || info.isDir()));
        require(info.path() != target ||
                !info.fileName().startsWith(QStringLiteral(".raspakiravanje-")) ||
                tops.contains(info.fileName()));
    }
    return 0;
}
