#include "common/dokument/tocne_linije.h"

namespace veltrano::dokument {
namespace {

bool clan(const QString& ime, const DocumentLayout& layout) {
    for (const auto& dio : layout.parts()) {
        if (const auto* g = std::get_if<GridPart>(&dio)) {
            if (ime.compare(g->name, Qt::CaseInsensitive) == 0) return true;
            continue;
        }
        const auto& f = std::get<DocumentLayout::Family>(dio);
        if (!ime.startsWith(f.prefix, Qt::CaseInsensitive)) continue;
        const QString broj = ime.mid(f.prefix.size());
        bool ok = false;
        const int n = broj.toInt(&ok);
        if (ok && n >= 1 && n <= f.count && broj == QString::number(n)) return true;
    }
    return false;
}

}  // namespace

QStringList TocneLinije(const QStringList& lines, const DocumentLayout& layout) {
    QStringList tocne;
    for (const QString& l : lines)
        if (clan(l.section(u'/', 0, 0), layout)) tocne << l;
    return tocne;
}

}  // namespace veltrano::dokument
