#pragma once
// The language grid's buttons: each sets the localization package's current language by name.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class SelectLanguage : public Behaviour {
public:
    static void reflect(Reflect<SelectLanguage>& r);
    void English();
    void Spanish();
    void French();
    void Portegese();
    void Russian();
    void Thai();
    void Vetnamese();
    void Indonesian();
    void Korean();
    void Japnese();
    void Philipino();
};

}  // namespace hunt
