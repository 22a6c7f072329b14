#include "platform/archive/archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

namespace veltrano {

using Phase = ArchiveProgress::Phase;

namespace {

constexpr int kFastestDeflate = 1;
constexpr qint64 kChunk = 64 * 1024;

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

Error cancelled() {
    return Error(QStringLiteral("Rad s arhivom je prekinut."));
}

Error damaged(const QString& path) {
    return Error(QStringLiteral("Datoteka \"%1\" nije ispravna arhiva ili je oštećena.").arg(path));
}

Error damagedMember(const QString& path, const QString& member) {
    return Error(QStringLiteral("Datoteka \"%1\" u arhivi \"%2\" je oštećena.").arg(member, path));
}

QString cannotRead(const QString& path) {
    return QStringLiteral("Ne mogu pročitati datoteku \"%1\".").arg(path);
}

Error cannotWriteFile(const QString& path) {
    return Error(QStringLiteral("Ne mogu zapisati datoteku \"%1\".").arg(path));
}

Error cannotWrite(const QString& path) {
    return Error(QStringLiteral("Ne mogu zapisati arhivu \"%1\".").arg(path));
}

// A member name as a clean relative path with "/" between folders, or an
// empty text when the name is absolute, names a drive, climbs out with ".."
// or holds control characters. A trailing "/" (a folder entry) is kept.
QString safeMemberName(const QString& name) {
    QString n = name;
    n.replace(u'\\', u'/');
    if (n.isEmpty() || n.startsWith(u'/')) return {};
    if (n.size() >= 2 && n.at(1) == u':') return {};
    for (const QChar c : n)
        if (c.unicode() < 32) return {};
    const bool folder = n.endsWith(u'/');
    QStringList parts;
    for (const QString& part : n.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) return {};
        if (part != QLatin1String(".")) parts << part;
    }
    if (parts.isEmpty()) return {};
    return parts.join(u'/') + (folder ? QStringLiteral("/") : QString());
}

// The empty ZIP archive: only its end record (libzip deletes an archive
// that has no members instead of writing one).
QByteArray emptyArchive(const QByteArray& comment) {
    QByteArray out("PK\x05\x06", 4);
    out.append(16, '\0');
    out.append(static_cast<char>(comment.size() & 0xFF));
    out.append(static_cast<char>((comment.size() >> 8) & 0xFF));
    out.append(comment);
    return out;
}

QByteArray commentBytes(const QString& comment) {
    const QByteArray bytes = comment.toUtf8();
    if (bytes.size() > 0xFFFF) throw Error(QStringLiteral("Komentar arhive je predug."));
    return bytes;
}

// Reports progress to the callbacks, at most once per whole percent of a
// member, and remembers a cancel answer. End is reported when it goes.
class ProgressReport {
public:
    ProgressReport(const ArchiveProgress& progress, qint64 totalBytes)
        : progress_(progress), total_(totalBytes) {}
    ~ProgressReport() {
        if (started_ && progress_.overall) progress_.overall(Phase::End, finished_ ? 100.0 : last_);
    }
    bool start() {
        started_ = true;
        return answer(!progress_.overall || progress_.overall(Phase::Start, 0.0));
    }
    // `done` of the member's `size` bytes are through; `before` bytes of
    // earlier members were.
    bool step(const QString& member, qint64 before, qint64 done, qint64 size) {
        const double filePercent = size > 0 ? 100.0 * static_cast<double>(done) / size : 100.0;
        const int whole = static_cast<int>(std::floor(filePercent));
        if (member == member_ && whole == wholeFile_ && done != 0 && done != size) return !cancel_;
        member_ = member;
        wholeFile_ = whole;
        last_ = total_ > 0 ? 100.0 * static_cast<double>(before + done) / total_ : 100.0;
        bool go = true;
        if (progress_.file) go = progress_.file(member, filePercent);
        if (go && progress_.overall) go = progress_.overall(Phase::Progress, last_);
        return answer(go);
    }
    void finish() { finished_ = true; }
    bool cancelled() const { return cancel_; }

private:
    bool answer(bool go) {
        if (!go) cancel_ = true;
        return go;
    }

    const ArchiveProgress& progress_;
    qint64 total_;
    bool started_ = false;
    bool finished_ = false;
    bool cancel_ = false;
    double last_ = 0.0;
    QString member_;
    int wholeFile_ = -1;
};

// Discards an archive that was not closed, which drops every change.
struct ZipHandle {
    zip_t* za = nullptr;
    ~ZipHandle() {
        if (za) zip_discard(za);
    }
};

bool matchFrom(const QString& mask, qsizetype m, const QString& name, qsizetype n) {
    while (m < mask.size()) {
        const QChar c = mask.at(m);
        if (c == u'*') {
            while (m < mask.size() && mask.at(m) == u'*') ++m;
            if (m == mask.size()) return true;
            for (qsizetype k = n; k <= name.size(); ++k)
                if (matchFrom(mask, m, name, k)) return true;
            return false;
        }
        if (n == name.size() || (c != u'?' && c != name.at(n))) return false;
        ++m;
        ++n;
    }
    return n == name.size();
}

}  // namespace

bool archiveMaskMatches(const QString& mask, const QString& name) {
    if (mask == QLatin1String("*.*") || mask == QLatin1String("*")) return true;
    return matchFrom(mask.toCaseFolded(), 0, name.toCaseFolded(), 0);
}

struct ArchiveWriter::Entry {
    QString name;
    QString filePath;  // empty for data entries
    QByteArray data;
    qint64 size = 0;
    time_t mtime = 0;
    unsigned mode = 0100644;
};

namespace {

// Feeds one member to libzip while it writes the archive, so that files are
// read only then, one at a time, with progress and cancel on every chunk.
struct MemberSource {
    const QString* name = nullptr;
    const QString* filePath = nullptr;
    const QByteArray* data = nullptr;
    qint64 size = 0;
    time_t mtime = 0;
    qint64 before = 0;
    ProgressReport* report = nullptr;
    QString* failure = nullptr;

    QFile file;
    qint64 done = 0;
    zip_error_t error;

    zip_int64_t fail(int code, const QString& message) {
        if (failure->isEmpty()) *failure = message;
        zip_error_set(&error, code, 0);
        return -1;
    }

    zip_int64_t read(char* out, zip_uint64_t len) {
        qint64 n = 0;
        if (data) {
            n = std::min<qint64>(static_cast<qint64>(len), data->size() - done);
            memcpy(out, data->constData() + done, static_cast<size_t>(n));
        } else {
            n = file.read(out, static_cast<qint64>(std::min<zip_uint64_t>(len, kChunk)));
            if (n < 0) return fail(ZIP_ER_READ, cannotRead(*filePath));
        }
        done += n;
        if (!report->step(*name, before, std::min(done, size), size))
            return fail(ZIP_ER_CANCELLED, QString());
        return n;
    }

    static zip_int64_t callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
        auto* s = static_cast<MemberSource*>(state);
        switch (cmd) {
            case ZIP_SOURCE_OPEN:
                s->done = 0;
                if (s->filePath) {
                    s->file.setFileName(*s->filePath);
                    if (!s->file.open(QIODevice::ReadOnly))
                        return s->fail(ZIP_ER_OPEN, cannotRead(*s->filePath));
                }
                return s->report->step(*s->name, s->before, 0, s->size)
                           ? 0
                           : s->fail(ZIP_ER_CANCELLED, QString());
            case ZIP_SOURCE_READ:
                return s->read(static_cast<char*>(data), len);
            case ZIP_SOURCE_CLOSE:
                s->file.close();
                return 0;
            case ZIP_SOURCE_STAT: {
                auto* st = static_cast<zip_stat_t*>(data);
                zip_stat_init(st);
                st->size = static_cast<zip_uint64_t>(s->size);
                st->mtime = s->mtime;
                st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
                return sizeof(*st);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&s->error, data, len);
            case ZIP_SOURCE_FREE:
                return 0;
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                      ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                      ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default:
                zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    }
};

}  // namespace

ArchiveWriter::ArchiveWriter(const QString& path) : path_(path) {}
ArchiveWriter::~ArchiveWriter() = default;

void ArchiveWriter::setComment(const QString& comment) {
    commentBytes(comment);
    comment_ = comment;
}

void ArchiveWriter::setProgress(ArchiveProgress progress) {
    progress_ = std::move(progress);
}

void ArchiveWriter::addEntry(Entry entry) {
    const QString name = safeMemberName(entry.name);
    if (name.isEmpty() || name.endsWith(u'/'))
        throw Error(QStringLiteral("Naziv \"%1\" nije dopušten u arhivi.").arg(entry.name));
    for (const Entry& e : entries_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            throw Error(
                QStringLiteral("Datoteka \"%1\" je već dodana u arhivu \"%2\".").arg(name, path_));
    entry.name = name;
    entries_.push_back(std::move(entry));
}

void ArchiveWriter::addFile(const QString& filePath, const QString& memberName) {
    struct stat st {};
    if (::stat(nativePath(filePath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        throw Error(cannotRead(filePath));
    Entry e;
    e.name = memberName;
    e.filePath = filePath;
    e.size = static_cast<qint64>(st.st_size);
    e.mtime = st.st_mtime;
    e.mode = S_IFREG | (st.st_mode & 07777);
    addEntry(std::move(e));
}

void ArchiveWriter::addData(const QString& memberName, const QByteArray& data) {
    Entry e;
    e.name = memberName;
    e.data = data;
    e.size = data.size();
    e.mtime = static_cast<time_t>(Clock::now().toSecsSinceEpoch());
    addEntry(std::move(e));
}

int ArchiveWriter::addFiles(const QString& baseFolder, const QStringList& masks, bool recursive) {
    const QDir base(baseFolder);
    if (!QFileInfo(baseFolder).isDir())
        throw Error(QStringLiteral("Mapa \"%1\" ne postoji.").arg(baseFolder));
    QStringList found;
    QDirIterator it(base.absolutePath(), QDir::Files | QDir::Hidden | QDir::System,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString fileName = it.fileName();
        if (std::any_of(masks.begin(), masks.end(),
                        [&](const QString& m) { return archiveMaskMatches(m, fileName); }))
            found << file;
    }
    // A stable order, so that the same folder gives the same archive.
    std::sort(found.begin(), found.end());
    for (const QString& file : found) addFile(file, base.relativeFilePath(file));
    return static_cast<int>(found.size());
}

void ArchiveWriter::commit() {
    const QByteArray comment = commentBytes(comment_);
    qint64 total = 0;
    for (const Entry& e : entries_) total += e.size;
    ProgressReport report(progress_, total);
    if (!report.start()) throw cancelled();

    if (entries_.empty()) {
        text::writeFileSafely(path_, emptyArchive(comment));
        report.finish();
        return;
    }

    int code = 0;
    ZipHandle zip;
    zip.za = zip_open(nativePath(path_).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip.za) throw cannotWrite(path_);

    QString failure;
    std::vector<std::unique_ptr<MemberSource>> sources;
    qint64 before = 0;
    for (const Entry& e : entries_) {
        auto s = std::make_unique<MemberSource>();
        s->name = &e.name;
        s->filePath = e.filePath.isEmpty() ? nullptr : &e.filePath;
        s->data = e.filePath.isEmpty() ? &e.data : nullptr;
        s->size = e.size;
        s->mtime = e.mtime;
        s->before = before;
        s->report = &report;
        s->failure = &failure;
        zip_error_init(&s->error);
        before += e.size;

        zip_source_t* src = zip_source_function(zip.za, &MemberSource::callback, s.get());
        if (!src) throw cannotWrite(path_);
        const zip_int64_t index =
            zip_file_add(zip.za, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            throw cannotWrite(path_);
        }
        const auto i = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(zip.za, i, ZIP_CM_DEFLATE, kFastestDeflate) < 0 ||
            zip_file_set_mtime(zip.za, i, e.mtime, 0) < 0 ||
            zip_file_set_external_attributes(zip.za, i, 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(e.mode) << 16) < 0)
            throw cannotWrite(path_);
        sources.push_back(std::move(s));
    }
    if (zip_set_archive_comment(zip.za, comment.constData(),
                                static_cast<zip_uint16_t>(comment.size())) < 0)
        throw cannotWrite(path_);

    if (zip_close(zip.za) < 0) {
        if (report.cancelled()) throw cancelled();
        if (!failure.isEmpty()) throw Error(failure);
        throw cannotWrite(path_);
    }
    zip.za = nullptr;
    report.finish();
}

struct ArchiveReader::Handle : ZipHandle {};

namespace {

zip_t* openExisting(const QString& path, int flags) {
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("Arhiva \"%1\" ne postoji.").arg(path));
    int code = 0;
    zip_t* za = zip_open(nativePath(path).constData(), flags, &code);
    if (za) return za;
    if (code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_MEMORY)
        throw Error(QStringLiteral("Ne mogu otvoriti arhivu \"%1\".").arg(path));
    throw damaged(path);
}

}  // namespace

ArchiveReader::ArchiveReader(const QString& path) : path_(path), handle_(new Handle) {
    handle_->za = openExisting(path, ZIP_RDONLY | ZIP_CHECKCONS);
    const zip_int64_t count = zip_get_num_entries(handle_->za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name =
            zip_get_name(handle_->za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name) throw damaged(path);
        names_ << QString::fromUtf8(name);
    }
}

ArchiveReader::~ArchiveReader() = default;

QString ArchiveReader::comment() const {
    int len = 0;
    const char* c = zip_get_archive_comment(handle_->za, &len, ZIP_FL_ENC_GUESS);
    return c ? QString::fromUtf8(c, len) : QString();
}

QStringList ArchiveReader::memberNames() const {
    return names_;
}

int ArchiveReader::indexOf(const QString& member) const {
    QString wanted = member;
    wanted.replace(u'\\', u'/');
    auto same = [&](Qt::CaseSensitivity cs) {
        for (qsizetype i = 0; i < names_.size(); ++i) {
            QString n = names_.at(i);
            n.replace(u'\\', u'/');
            if (n.compare(wanted, cs) == 0) return static_cast<int>(i);
        }
        return -1;
    };
    const int exact = same(Qt::CaseSensitive);
    return exact >= 0 ? exact : same(Qt::CaseInsensitive);
}

bool ArchiveReader::contains(const QString& member) const {
    return indexOf(member) >= 0;
}

namespace {

// Copies one member out in chunks; `sink` takes each chunk and throws when
// it cannot keep it. Throws when the member is damaged (libzip checks the
// CRC at its end) or on cancel.
template <typename Sink>
void readMember(zip_t* za, int index, const QString& path, const QString& name, Sink sink,
                ProgressReport* report = nullptr, qint64 before = 0, qint64 size = 0) {
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(
        zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0), &zip_fclose);
    if (!f) throw damagedMember(path, name);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 done = 0;
    if (report && !report->step(name, before, 0, size)) throw cancelled();
    for (;;) {
        const zip_int64_t n =
            zip_fread(f.get(), buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
        if (n < 0) throw damagedMember(path, name);
        if (n == 0) return;
        sink(buffer.constData(), n);
        done += n;
        if (report && !report->step(name, before, std::min(done, size), size)) throw cancelled();
    }
}

// Makes the folders of a member's path below the root, one by one, refusing
// a folder that is a link or a file: a link placed in the target folder
// must not carry extracted files out of it.
bool makeFoldersInside(const QString& root, const QString& member) {
    QStringList parts = member.split(u'/', Qt::SkipEmptyParts);
    if (!member.endsWith(u'/')) parts.removeLast();
    QString path = root;
    for (const QString& part : parts) {
        path += u'/' + part;
        const QFileInfo info(path);
        if (info.isSymLink()) return false;
        if (info.exists() ? !info.isDir() : !QDir().mkdir(path)) return false;
    }
    return true;
}

}  // namespace

QByteArray ArchiveReader::read(const QString& member) const {
    const int index = indexOf(member);
    if (index < 0)
        throw Error(QStringLiteral("U arhivi \"%1\" nema datoteke \"%2\".").arg(path_, member));
    QByteArray out;
    readMember(handle_->za, index, path_, names_.at(index),
               [&](const char* data, qint64 n) { out.append(data, n); });
    return out;
}

int ArchiveReader::extract(const QString& folder, const QString& mask,
                           const ArchiveProgress& progress) const {
    struct Job {
        int index;
        QString name;
        qint64 size;
    };
    std::vector<Job> jobs;
    qint64 total = 0;
    for (qsizetype i = 0; i < names_.size(); ++i) {
        const QString& stored = names_.at(i);
        QString fileName = stored;
        fileName.replace(u'\\', u'/');
        fileName = fileName.section(u'/', -1);
        if (!archiveMaskMatches(mask, stored) && !archiveMaskMatches(mask, fileName)) continue;
        const QString name = safeMemberName(stored);
        if (name.isEmpty())
            throw Error(QStringLiteral("Arhiva \"%1\" sadrži nedopušten naziv datoteke \"%2\". "
                                       "Ništa nije raspakirano.")
                            .arg(path_, stored));
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(handle_->za, static_cast<zip_uint64_t>(i), 0, &st) < 0)
            throw damagedMember(path_, stored);
        const qint64 size = (st.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(st.size) : 0;
        jobs.push_back({static_cast<int>(i), name, size});
        total += size;
    }

    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Ne mogu napraviti mapu \"%1\".").arg(folder));
    const QString root = QFileInfo(folder).canonicalFilePath();
    ProgressReport report(progress, total);
    if (!report.start()) throw cancelled();

    int written = 0;
    qint64 before = 0;
    for (const Job& job : jobs) {
        const QString target = root + u'/' + job.name;
        const QFileInfo existing(target);
        if (!makeFoldersInside(root, job.name) ||
            (!job.name.endsWith(u'/') && (existing.isSymLink() || existing.isDir())))
            throw Error(
                QStringLiteral("Ne mogu raspakirati \"%1\" u mapu \"%2\".").arg(job.name, folder));
        if (job.name.endsWith(u'/')) continue;

        if (existing.exists() && !existing.isWritable())
            QFile::setPermissions(target, existing.permissions() | QFileDevice::WriteOwner);
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly)) throw cannotWriteFile(target);
        try {
            readMember(
                handle_->za, job.index, path_, names_.at(job.index),
                [&](const char* data, qint64 n) {
                    if (out.write(data, n) != n) throw cannotWriteFile(target);
                },
                &report, before, job.size);
        } catch (...) {
            out.cancelWriting();
            throw;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        zip_stat_index(handle_->za, static_cast<zip_uint64_t>(job.index), 0, &st);
        out.flush();
        if (st.valid & ZIP_STAT_MTIME)
            out.setFileTime(QDateTime::fromSecsSinceEpoch(st.mtime),
                            QFileDevice::FileModificationTime);
        if (!out.commit()) throw cannotWriteFile(target);

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(handle_->za, static_cast<zip_uint64_t>(job.index), 0,
                                             &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            const unsigned mode = (attributes >> 16) & 0777;
            if (mode != 0) ::chmod(nativePath(target).constData(), mode);
        }
        before += job.size;
        ++written;
    }
    report.finish();
    return written;
}

void writeArchiveComment(const QString& path, const QString& comment) {
    const QByteArray bytes = commentBytes(comment);
    ZipHandle zip;
    zip.za = openExisting(path, ZIP_CHECKCONS);
    if (zip_get_num_entries(zip.za, 0) == 0) {
        text::writeFileSafely(path, emptyArchive(bytes));
        return;
    }
    if (zip_set_archive_comment(zip.za, bytes.constData(),
                                static_cast<zip_uint16_t>(bytes.size())) < 0 ||
        zip_close(zip.za) < 0)
        throw cannotWrite(path);
    zip.za = nullptr;
}

}  // namespace veltrano
