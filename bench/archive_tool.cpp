// The archive layer from the command line, for measuring it beside zip and
// unzip (scripts/bench-peers.d/archive.sh):
//   archive_tool generate FOLDER COUNT   sample documents (archive_documents.h)
//   archive_tool pack ARCHIVE FOLDER     every file below the folder
//   archive_tool unpack ARCHIVE FOLDER   every member into the folder
#include <QCoreApplication>
#include <cstdio>

#include "archive_documents.h"
#include "platform/archive/archive.h"
#include "platform/base/error.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    try {
        if (command == QLatin1String("generate") && args.size() == 4) {
            veltrano::bench::writeSampleDocuments(args.at(2), args.at(3).toInt());
            return 0;
        }
        if (command == QLatin1String("pack") && args.size() == 4) {
            veltrano::ArchiveWriter writer(args.at(2));
            writer.addFiles(args.at(3), {QStringLiteral("*.*")});
            writer.commit();
            return 0;
        }
        if (command == QLatin1String("unpack") && args.size() == 4) {
            veltrano::ArchiveReader(args.at(2)).extract(args.at(3));
            return 0;
        }
    } catch (const veltrano::Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: archive_tool generate FOLDER COUNT | pack ARCHIVE FOLDER | "
                 "unpack ARCHIVE FOLDER\n");
    return 2;
}
