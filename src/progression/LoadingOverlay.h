#pragma once
// The loading overlay: while a scene loads in the background it is shown with the load's
// progress. Screens also show it themselves when they start a load; it is never hidden here, since
// the scene it belongs to is about to go.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Image;
class Text;

class LoadingOverlay : public Behaviour {
public:
    static void reflect(Reflect<LoadingOverlay>& r);

    Ref<GameObject> panel;    // the overlay itself, a child of this object
    Ref<Image> progressBar;   // filled 0..1 with the load's progress
    Ref<Text> progressText;   // "Loading 40%"

private:
    void update() override;
};

}  // namespace hunt
