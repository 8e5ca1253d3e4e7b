#pragma once
// Turns a scroll view into a pager: each child of its content is one page of the view's size, laid
// out in a row (or a column); after a drag the content glides to the nearest page, or one page on
// after a short fast swipe; optional previous/next buttons and page icons; a swipe sound at every
// glide. The page shown first is the stored "ARCHER". A key or pad focus moving onto a button of
// another page glides there too.
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/ui/ui_focus.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Transform;

class ArcherScrollSnapRect : public Behaviour, public FocusReveal {
public:
    static void reflect(Reflect<ArcherScrollSnapRect>& r);

    int startingPage = 0;  // not used: the first page is the stored "ARCHER"
    float fastSwipeThresholdTime = 0.3f;  ///< s: longest drag that counts as a fast swipe
    int fastSwipeThresholdDistance = 100;  ///< UI units: shortest fast swipe
    float decelerationRate = 10;           ///< per second: glide speed
    Ref<GameObject> prevButton;
    Ref<GameObject> nextButton;
    Sprite* unselectedPage = nullptr;
    Sprite* selectedPage = nullptr;
    Ref<Transform> pageSelectionIcons;  ///< one child icon per page, in page order
    Ref<AudioSource> Audio;
    AudioClip* SwipeSound = nullptr;

    int _fastSwipeThresholdMaxLimit = 0;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    Vec2 _lerpTo{0, 0};
    std::vector<Vec2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0;
    Vec2 _startPosition{0, 0};
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<Image*> _pageSelectionImages;  // nullptr for an icon without an image

    void SetPagePositions();
    void SetPage(int aPageIndex);
    void LerpToPage(int aPageIndex);
    void NextScreen();
    void PreviousScreen();
    int GetNearestPage() const;
    void InitPageSelection();
    void SetPageSelection(int aPageIndex);

    /// Glides to the page that holds `item`.
    bool revealFocus(const GameObject& item) override;

private:
    void start() override;
    void update() override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    int clampPage(int i) const;
    Vec2 contentPosition() const;

    ScrollRect* _scrollRectComponent = nullptr;  // on this object
    RectTransform* _scrollRectRect = nullptr;    // on this object
    Ref<RectTransform> _container;
};

}  // namespace hunt
