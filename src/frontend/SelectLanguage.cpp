/*
 * Gives each language button its own operation without arguments; all of them end in the same call
 * with a different language name. No choice is stored here.
 */
#include "frontend/SelectLanguage.h"

#include "platform/object/reflect.h"
#include "platform/packages/localization/localization.h"
#include "platform/runtime/engine.h"

namespace hunt {

// Operation names follow the method names letter for letter, "Portegese" included, so whatever
// refers to an operation by name must use that spelling.
void SelectLanguage::reflect(Reflect<SelectLanguage>& r) {
    using S = SelectLanguage;
    r.op("English", &S::English).op("Spanish", &S::Spanish).op("French", &S::French).op("Portegese", &S::Portegese);
    r.op("Russian", &S::Russian).op("Thai", &S::Thai).op("Vetnamese", &S::Vetnamese).op("Indonesian", &S::Indonesian);
    r.op("Korean", &S::Korean).op("Japnese", &S::Japnese).op("Philipino", &S::Philipino);
}

void SelectLanguage::English() { localization::setCurrentLanguage(engine(), "English"); }
void SelectLanguage::Spanish() { localization::setCurrentLanguage(engine(), "Spanish"); }
void SelectLanguage::French() { localization::setCurrentLanguage(engine(), "French"); }
// The text passed on is spelled differently from the method, as it also is for Vetnamese, Japnese
// and Philipino ("Filipino"); the two spellings are independent.
void SelectLanguage::Portegese() { localization::setCurrentLanguage(engine(), "Portuguese"); }
void SelectLanguage::Russian() { localization::setCurrentLanguage(engine(), "Russian"); }
void SelectLanguage::Thai() { localization::setCurrentLanguage(engine(), "Thai"); }
void SelectLanguage::Vetnamese() { localization::setCurrentLanguage(engine(), "Vietnamese"); }
void SelectLanguage::Indonesian() { localization::setCurrentLanguage(engine(), "Indonesian"); }
void SelectLanguage::Korean() { localization::setCurrentLanguage(engine(), "Korean"); }
void SelectLanguage::Japnese() { localization::setCurrentLanguage(engine(), "Japanese"); }
void SelectLanguage::Philipino() { localization::setCurrentLanguage(engine(), "Filipino"); }

}  // namespace hunt
