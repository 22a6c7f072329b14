#pragma once

#include <QString>
#include <QStringList>
#include <cstring>
#include <pugixml.hpp>

// What the workbook reader and the template filler share of the Office Open
// XML package: elements named without their namespace prefix and the paths
// of parts named relative to one another.
namespace veltrano::sheets::ooxml {

// The element's name without its namespace prefix.
inline bool jeElement(const pugi::xml_node& n, const char* ime) {
    const char* puno = n.name();
    const char* dvotocka = std::strchr(puno, ':');
    return std::strcmp(dvotocka ? dvotocka + 1 : puno, ime) == 0;
}

inline pugi::xml_node dijete(const pugi::xml_node& n, const char* ime) {
    for (pugi::xml_node c : n.children())
        if (jeElement(c, ime)) return c;
    return {};
}

// A part named relative to the folder of another ("worksheets/sheet1.xml"
// beside "xl/workbook.xml"), or from the package root ("/xl/...").
inline QString putClana(const QString& folder, const QString& cilj) {
    if (cilj.startsWith(u'/')) return cilj.mid(1);
    QStringList dijelovi = folder.isEmpty() ? QStringList() : folder.split(u'/');
    for (const QString& d : cilj.split(u'/')) {
        if (d == u"..") {
            if (!dijelovi.isEmpty()) dijelovi.removeLast();
        } else if (!d.isEmpty() && d != u".") {
            dijelovi << d;
        }
    }
    return dijelovi.join(u'/');
}

}  // namespace veltrano::sheets::ooxml
