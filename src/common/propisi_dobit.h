#pragma once

// The issues of the official gazette "Narodne novine" in which the
// profit-tax act and its rulebook and their amendments were published, as
// the law pages of the profit-tax forms list them.
namespace veltrano::propisi {

inline constexpr char16_t kZakonODobiti[] =
    u"177/04, 90/05, 57/06, 146/08, 80/10, 22/12, 148/13, 143/14, 50/16, 115/16, 106/18, "
    u"121/19, 32/20, 138/20, 114/22 i 114/23";
inline constexpr char16_t kPravilnikODobiti[] =
    u"95/05, 133/07, 156/08, 146/09, 123/10, 137/11, 61/12, 146/12, 160/13, 12/14, 157/14, "
    u"137/15, 1/17, 2/18, 1/19, 1/20, 59/20, 1/21, 156/22 i 156/23";

}  // namespace veltrano::propisi
