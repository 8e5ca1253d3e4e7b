/*
 * Pages a scroll view: it lays the content's children out one view apart and snaps to one of them
 * after a drag, a button press or a focus change. At start the pages are measured and placed, then
 * the stored page is shown at once. Later moves go through LerpToPage, which sets a target that
 * update eases towards while it keeps the page icons in step. _pagePositions holds, by page index,
 * the content position that shows that page; while it is empty, SetPage and LerpToPage do nothing.
 */
#include "frontend/ArcherScrollSnapRect.h"

#include <algorithm>
#include <limits>

#include "core/StoreKeys.h"
#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui.h"

namespace hunt {

void ArcherScrollSnapRect::reflect(Reflect<ArcherScrollSnapRect>& r) {
    using A = ArcherScrollSnapRect;
    r.field("startingPage", &A::startingPage).field("fastSwipeThresholdTime", &A::fastSwipeThresholdTime);
    r.field("fastSwipeThresholdDistance", &A::fastSwipeThresholdDistance).field("decelerationRate", &A::decelerationRate);
    r.field("prevButton", &A::prevButton).field("nextButton", &A::nextButton);
    r.field("unselectedPage", &A::unselectedPage).field("selectedPage", &A::selectedPage);
    r.field("pageSelectionIcons", &A::pageSelectionIcons).field("Audio", &A::Audio).field("SwipeSound", &A::SwipeSound);
    r.field("_currentPage", &A::_currentPage).field("_pageCount", &A::_pageCount).field("_lerp", &A::_lerp);
    r.field("_horizontal", &A::_horizontal);
    r.op("SetPage", &A::SetPage);
    r.op("LerpToPage", &A::LerpToPage);
    r.op("NextScreen", &A::NextScreen);
    r.op("PreviousScreen", &A::PreviousScreen);
}

void ArcherScrollSnapRect::start() {
    Engine& e = engine();
    _scrollRectComponent = getComponent<ScrollRect>();
    _scrollRectRect = getComponent<RectTransform>();
    // Leaving before SetPagePositions keeps _pagePositions empty, so an operation called on the
    // disabled pager returns at once instead of using the missing container.
    if (!_scrollRectComponent || !_scrollRectRect || !_scrollRectComponent->content) {
        e.log().engineWarning("{}: the pager needs a scroll view with content on its own object; paging is off", gameObject().name);
        setEnabled(false);
        return;
    }
    _container = _scrollRectComponent->content;
    _pageCount = _container->transform().childCount();
    const bool h = _scrollRectComponent->horizontal, v = _scrollRectComponent->vertical;
    if (h && !v) _horizontal = true;
    else if (v && !h) _horizontal = false;
    else {
        e.log().warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }
    _lerp = false;
    // The order matters: SetPage reads the positions filled here, and SetPageSelection needs the
    // icon list that InitPageSelection builds.
    SetPagePositions();
    const int first = e.store().getInt(keys::kArcher);
    SetPage(first);
    InitPageSelection();
    SetPageSelection(first);
    // The listeners capture a Ref and test it, rather than a bare this, because a button may be
    // pressed after the pager has gone.
    if (GameObject* n = nextButton.get())
        if (Button* b = n->getComponent<Button>()) b->addListener([self = Ref<ArcherScrollSnapRect>(this)] {
            if (self) self->NextScreen();
        });
    if (GameObject* p = prevButton.get())
        if (Button* b = p->getComponent<Button>()) b->addListener([self = Ref<ArcherScrollSnapRect>(this)] {
            if (self) self->PreviousScreen();
        });
}

// Pages are centred around the middle of the content. Three pages of 800 make L 2400: horizontally
// they stand at -800, 0 and 800, and the content positions that show them are 800, 0 and -800.
// Vertically the first page is at the top, at 800, and the signs are reversed.
void ArcherScrollSnapRect::SetPagePositions() {
    float extent = _horizontal ? _scrollRectRect->sizeDelta.x : _scrollRectRect->sizeDelta.y;
    const Screen& screen = engine().screen();
    // sizeDelta serves as the page size just when canvasRectOf yields no rectangle.
    if (auto rect = canvasRectOf(gameObject(), Vec2{static_cast<float>(screen.width), static_cast<float>(screen.height)}))
        extent = _horizontal ? rect->size().x : rect->size().y;
    // The size is cut to whole units, so 800.6 gives pages of 800. The same number is the upper
    // limit for the length of a fast swipe.
    const int s = static_cast<int>(extent);
    _fastSwipeThresholdMaxLimit = s;
    const int L = s * _pageCount;
    RectTransform* content = _container.get();
    content->sizeDelta = _horizontal ? Vec2{static_cast<float>(L), 0} : Vec2{0, static_cast<float>(L)};
    content->anchoredPosition = _horizontal ? Vec2{static_cast<float>(L / 2), 0} : Vec2{0, static_cast<float>(L / 2)};
    _pagePositions.clear();
    for (int i = 0; i < _pageCount; ++i) {
        const Vec2 at = _horizontal ? Vec2{static_cast<float>(i * s - L / 2 + s / 2), 0}
                                    : Vec2{0, static_cast<float>(L / 2 - s / 2 - i * s)};
        if (auto* page = content->transform().child(i)->gameObject().getComponent<RectTransform>()) page->anchoredPosition = at;
        // The content has to move the opposite way to bring a page into view, hence the negated
        // position.
        _pagePositions.push_back(Vec2{-at.x, -at.y});
    }
}

// With no pages the inner max keeps the upper bound at 0, since std::clamp requires that it is not
// below the lower one.
int ArcherScrollSnapRect::clampPage(int i) const { return std::clamp(i, 0, std::max(0, _pageCount - 1)); }

Vec2 ArcherScrollSnapRect::contentPosition() const { return _container ? _container->anchoredPosition : Vec2{0, 0}; }

// Jumps straight to the page, with no easing and no sound.
void ArcherScrollSnapRect::SetPage(int aPageIndex) {
    if (_pagePositions.empty()) return;
    aPageIndex = clampPage(aPageIndex);
    _container->anchoredPosition = _pagePositions[aPageIndex];
    _currentPage = aPageIndex;
}

void ArcherScrollSnapRect::LerpToPage(int aPageIndex) {
    if (_pagePositions.empty()) return;
    aPageIndex = clampPage(aPageIndex);
    _lerpTo = _pagePositions[aPageIndex];
    // The page counts as current from the start of the ease, so two quick presses of next on page
    // 0 lead to page 2.
    _currentPage = aPageIndex;
    _lerp = true;
    if (AudioSource* a = Audio.get()) a->playOneShot(SwipeSound);
}

// Climbs from the item through its parents until it meets a direct child of the content, then
// eases to that page. False means that the item is on no known page or that the pager cannot move.
bool ArcherScrollSnapRect::revealFocus(const GameObject& item) {
    RectTransform* content = _container.get();
    if (!isActiveAndEnabled() || !content || _pagePositions.empty()) return false;
    // The page is the content's child that the item lies in.
    for (const Transform* t = &item.transform(); t && t->parent(); t = t->parent()) {
        if (t->parent() != &content->transform()) continue;
        const auto& pages = content->transform().children();
        const auto at = std::find(pages.begin(), pages.end(), t);
        // Positions are taken once, at start, so a child added later has none and is not treated
        // as a page.
        if (at == pages.end() || at - pages.begin() >= static_cast<long>(_pagePositions.size())) return false;
        const int page = static_cast<int>(at - pages.begin());
        // A repeated request for the page already being approached is dropped, which keeps the
        // sound from playing again. With no ease running the call goes ahead even for the current
        // page, as the content may have been moved off it.
        if (page != _currentPage || !_lerp) LerpToPage(page);
        return true;
    }
    return false;
}

// Past either end LerpToPage clamps the index, so next on the last page eases back to that same
// page.
void ArcherScrollSnapRect::NextScreen() { LerpToPage(_currentPage + 1); }
void ArcherScrollSnapRect::PreviousScreen() { LerpToPage(_currentPage - 1); }

// Squared distances are enough to compare. With positions 800, 0 and -800 and the content at 350,
// they are 202500, 122500 and 1322500, so page 1 is nearest. On a tie the lower index wins.
int ArcherScrollSnapRect::GetNearestPage() const {
    const Vec2 at = contentPosition();
    int nearest = _currentPage;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(_pagePositions.size()); ++i) {
        const Vec2 d = _pagePositions[i] - at;
        const float sq = d.x * d.x + d.y * d.y;
        if (sq < best) {
            best = sq;
            nearest = i;
        }
    }
    return nearest;
}

void ArcherScrollSnapRect::InitPageSelection() {
    _showPageSelection = unselectedPage && selectedPage;
    if (!_showPageSelection) return;
    Transform* icons = pageSelectionIcons.get();
    // Icons are matched to pages by child order, so the two counts have to agree.
    if (icons && icons->childCount() == _pageCount) {
        _previousPageSelectionIndex = -1;
        _pageSelectionImages.clear();
        for (int i = 0; i < _pageCount; ++i) {
            Image* img = icons->child(i)->gameObject().getComponent<Image>();
            if (!img) engine().log().warning("Page selection icon at position " + std::to_string(i) + " is missing Image component");
            // A missing image is stored as null to keep index and page aligned; SetPageSelection
            // skips it.
            _pageSelectionImages.push_back(img);
        }
    } else {
        engine().log().warning("Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
    }
}

void ArcherScrollSnapRect::SetPageSelection(int aPageIndex) {
    // update calls this on each frame of an ease, so an unchanged page returns before any sprite
    // is touched.
    if (!_showPageSelection || aPageIndex == _previousPageSelectionIndex) return;
    const int n = static_cast<int>(_pageSelectionImages.size());
    // The first page comes unclamped from the store: an icon that does not exist is not marked.
    if (_previousPageSelectionIndex >= 0 && _previousPageSelectionIndex < n)
        if (Image* prev = _pageSelectionImages[_previousPageSelectionIndex]) {
            prev->sprite = unselectedPage;
            prev->setNativeSize();
        }
    if (aPageIndex >= 0 && aPageIndex < n) {
        if (Image* img = _pageSelectionImages[aPageIndex]) {
            img->sprite = selectedPage;
            img->setNativeSize();
        }
    } else {
        engine().log().engineWarning("{}: page {} has no icon; none marked", gameObject().name, aPageIndex);
    }
    // An index without an icon is remembered too, so its warning is not repeated while the same
    // index comes in; the range test above then skips it as the previous page.
    _previousPageSelectionIndex = aPageIndex;
}

void ArcherScrollSnapRect::update() {
    if (!_lerp || !_container) return;
    // Each frame covers a share of the distance left. The cap stops a long frame from
    // overshooting: a rate of 10 and a frame of 0.2 s would give 2, twice the distance.
    const float t = std::min(decelerationRate * engine().time().deltaTime, 1.0f);
    const Vec2 at = contentPosition();
    Vec2 next = at + (_lerpTo - at) * t;
    const Vec2 d = next - _lerpTo;
    // Easing by a share only creeps closer, so within half a unit (0.25 squared) the content is
    // put on the target and the ease ends.
    if (d.x * d.x + d.y * d.y < 0.25f) {
        next = _lerpTo;
        _lerp = false;
        // Speed left over in the scroll view could carry the content off the page again.
        if (_scrollRectComponent) _scrollRectComponent->velocity = {0, 0};
    }
    _container->anchoredPosition = next;
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

// Stopping the ease hands the content to the drag, or update would keep pulling it to the old
// target. _dragging turns true with the first onDrag, which records the starting time and place.
void ArcherScrollSnapRect::onBeginDrag(const PointerEvent&) {
    _dragging = false;
    _lerp = false;
}

void ArcherScrollSnapRect::onDrag(const PointerEvent&) {
    if (!_dragging) {
        _dragging = true;
        _timeStamp = static_cast<float>(engine().time().unscaledTime);
        _startPosition = contentPosition();
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void ArcherScrollSnapRect::onEndDrag(const PointerEvent&) {
    const Vec2 at = contentPosition();
    // Positive means forward. Horizontally, content dragged from 0 to -120 gives 120, the next
    // page; vertically later pages have larger y, so the subtraction is turned round.
    const float d = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    const float held = static_cast<float>(engine().time().unscaledTime) - _timeStamp;
    const float len = std::abs(d);
    // A fast swipe turns one page from _currentPage, however little the content moved beyond the
    // threshold. A slow drag, a tiny one or one of a full page or more settles on the nearest
    // page.
    if (held < fastSwipeThresholdTime && len > static_cast<float>(fastSwipeThresholdDistance) &&
        len < static_cast<float>(_fastSwipeThresholdMaxLimit))
        LerpToPage(d > 0 ? _currentPage + 1 : _currentPage - 1);
    else
        LerpToPage(GetNearestPage());
    _dragging = false;
}

}  // namespace hunt
