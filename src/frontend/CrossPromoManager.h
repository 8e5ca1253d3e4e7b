#pragma once
// The promotion carousel: one panel of other titles on show, its index kept under "CrossEnable";
// "next" and "download" move on (downloading first, so coming back shows the next one). Also the
// self-hiding skip button and the marker behaviour of the menu's canvas elements.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class CrossPromoManager : public Behaviour {
public:
    static void reflect(Reflect<CrossPromoManager>& r);

    std::vector<Ref<GameObject>> _GameDataPause;  ///< the panels, in carousel order
    int current = 0;                              // not used

    void NextGame(int index);
    void Slide();
    void DownloadGame(std::string gamelink);

private:
    void awake() override;
    void advance();
};

class ButtonSkip : public Behaviour {
public:
    static void reflect(Reflect<ButtonSkip>& r);
    void OnClick();
};

class CanvasElements : public Behaviour {
public:
    static void reflect(Reflect<CanvasElements>&) {}
};

}  // namespace hunt
