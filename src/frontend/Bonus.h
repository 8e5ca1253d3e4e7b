#pragma once
// Promotion buttons of the bonus screen: each opens another title's store page; the first press
// of each per visit (and of the one-time bonus, ever: "Once") starts the scoring wait.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class Bonus : public Behaviour {
public:
    static void reflect(Reflect<Bonus>& r);

    int WatchedTime = 1;  // not read
    int togle = 0;
    int togleRate = 0;

    void RateUs();
    void DownloadIt();
    void OpenPromoPage1();
    Task AdScoring();

private:
    void start() override;
};

}  // namespace hunt
