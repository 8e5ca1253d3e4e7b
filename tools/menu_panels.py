#!/usr/bin/env python3
"""Writes the main menu's driving flow, coin and service panels and the promotion carousel into
content/scenes/MainMenu.json.

The driving flow: Drive -> game type (free ride / parking) -> that kind's stage list (a paged
scroll view) -> the garage (vehicle select with the showroom) -> loading -> the scene. Extras holds
the coin offers, the seven service panels and the carousel of the game's other hunts.

Every panel this script owns is replaced whole on each run, so running it again leaves the scene as
it is. Usage: tools/menu_panels.py"""
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "content", "scenes", "MainMenu.json")

WHITE = [1, 1, 1, 1]
GOLD = [1, 0.85, 0.3, 1]
SOFT = [0.85, 0.85, 0.8, 1]
TITLE = 44
BODY = 24
LABEL = 24


# ---------------------------------------------------------------- building blocks

def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
            "sizeDelta": [0, 0]}


def text(name, words, pos, size, font=BODY, color=WHITE, align="MiddleCenter", anchor=(0.5, 0.5)):
    return {"name": name, "components": [rect(pos, size, anchor),
                                         {"type": "Text", "text": words, "fontSize": font, "color": color,
                                          "alignment": align}]}


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, label, pos, size, clicks, anchor=(0.5, 0.5), font=LABEL, extra=None, children=None):
    comps = [rect(pos, size, anchor), {"type": "Image", "sprite": "sprites/button"}, {"type": "Button", "onClick": clicks}]
    comps += extra or []
    kids = [{"name": "Label", "components": [fill(), {"type": "Text", "text": label, "fontSize": font,
                                                        "color": WHITE, "alignment": "MiddleCenter"}]}]
    return {"name": name, "components": comps, "children": kids + (children or [])}


def picture(name, sprite, pos, size):
    return {"name": name, "components": [rect(pos, size), {"type": "Image", "sprite": sprite, "raycastTarget": False}]}


def screen(name, title, children):
    """A full-screen menu screen in the look of the others: the panel colour and a title on top."""
    return {"name": name, "active": False, "components": [fill(), {"type": "Image", "sprite": "sprites/panel"}],
            "children": [text("Title", title, (0, 250), (900, 80), TITLE)] + children}


def show(screen_name):
    return call("Canvas", "MenuScreens", "Show", screen_name)


def back(to, pos=(90, 50)):
    return button("Back", "Back", pos, (140, 60), [show(to)], anchor=(0, 0))


def dialog(name, title, lines, buttons):
    """A service panel: the screen dimmed, a box with a title, a few lines and buttons, and Close."""
    body = [text("Line %d" % (i + 1), line, (0, 120 - 50 * i), (640, 46), BODY, SOFT) for i, line in enumerate(lines)]
    close = button("Close", "Close", (0, -180), (220, 64), [call("Menu", "Manager", "Panel", "Back")])
    box = {"name": "Box", "components": [rect((0, 0), (760, 500)), {"type": "Image", "sprite": "sprites/menu/box"}],
           "children": [text("Title", title, (0, 200), (700, 70), 40)] + body + buttons + [close]}
    return {"name": name, "active": False, "components": [fill(), {"type": "Image", "sprite": "sprites/menu/dim"}],
            "children": [box]}


# ---------------------------------------------------------------- the paged stage lists

PAGE = (640, 330)


def stage_page(index, scene, title, about, sprite, path):
    return {"name": "Page %d" % index, "components": [rect((0, 0), PAGE), {"type": "Image", "sprite": "sprites/menu/box"},
                                                     {"type": "SelectScene", "sceneName": scene}],
            "children": [
                picture("Picture", sprite, (0, 70), (400, 170)),
                text("Name", title, (0, -42), (600, 46), 32),
                text("About", about, (0, -80), (600, 32), 20, SOFT),
                button("Choose", "Choose", (0, -127), (200, 50), [
                    call(path + "/Page %d" % index, "SelectScene", "OnClick"),
                    show("Garage"),
                    call("Menu", "MenuHandlerMainMenu", "ShowroomMenu"),
                ]),
            ]}


def pager(path, pages):
    """A horizontal paged scroll view of `pages`, with previous/next buttons and page icons."""
    n = len(pages)
    # A single page has nowhere to page to: no arrows that would do nothing.
    arrows = n > 1
    icons = [{"name": "Icon %d" % i, "components": [rect(((i - (n - 1) / 2) * 34, 0), (20, 20)),
                                                    {"type": "Image", "sprite": "sprites/menu/page_off"}]} for i in range(n)]
    return [
        {"name": "Pager", "components": [
            rect((0, 10), PAGE), {"type": "Image", "sprite": "sprites/menu/box"},
            {"type": "ScrollRect", "content": {"ref": path + "/Pager/Content", "component": "RectTransform"},
             "horizontal": True, "vertical": False, "movementType": "Unrestricted", "inertia": False},
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "ArcherScrollSnapRect", "selectedPage": "sprites/menu/page_on", "unselectedPage": "sprites/menu/page_off",
             "pageSelectionIcons": {"ref": path + "/Icons", "component": "Transform"},
             "Audio": {"ref": path + "/Pager", "component": "AudioSource"}, "SwipeSound": "audio/ui/click",
             **({"prevButton": {"ref": path + "/Previous"}, "nextButton": {"ref": path + "/Next"}} if arrows else {})}],
         "children": [{"name": "Content", "components": [rect((0, 0), (100, 100))], "children": pages}]},
        {"name": "Icons", "components": [rect((0, -185), (40 * n, 24))], "children": icons},
    ] + ([button("Previous", "<", (-400, 10), (90, 90), [], font=40),
          button("Next", ">", (400, 10), (90, 90), [], font=40)] if arrows else [])


def stage_list(name, title, stages):
    path = "Canvas/" + name
    pages = [stage_page(i, *s, path=path + "/Pager/Content") for i, s in enumerate(stages)]
    return screen(name, title, pager(path, pages) + [back("GameType")])


# ---------------------------------------------------------------- the panels

def game_type():
    return screen("GameType", "How do you want to drive?", [
        button("Free Ride", "Free ride", (-180, 20), (300, 120), [show("FreeRideStages")], font=30),
        button("Parking", "Parking", (180, 20), (300, 120), [show("ParkingStages")], font=30),
        text("Free Ride About", "Roam the town or race the highway", (-180, -70), (340, 40), 18, SOFT),
        text("Parking About", "Park and drift in the arena", (180, -70), (340, 40), 18, SOFT),
        back("Home"),
    ])


def loading():
    return screen("Loading", "Loading", [text("Hint", "Getting your vehicle ready...", (0, 0), (800, 60), 30, SOFT)])


def get_coins():
    return screen("GetCoins", "Get coins", [
        text("Coins About", "Coins buy weapons; tokens buy vehicles in the garage.", (0, 170), (900, 40), 22, SOFT),
        button("Watch Video", "Watch a video: +200 coins", (0, 80), (520, 80),
               [call("Menu", "MenuManager", "ShowRewardedAd")], font=26),
        button("Tokens", "Free garage tokens: +1500", (0, -20), (520, 80),
               [call("Menu", "MenuHandlerMainMenu", "EarnVirtualItem", True)], font=26),
        button("Partner Offer", "See a partner offer", (0, -120), (520, 80),
               [call("PartnerAds", "PartnerAdsManager", "showInterstitial")], font=26),
        back("Extras"),
    ])


def extras():
    def panel(name, label, x, y, panel_name, also=()):
        return button(name, label, (x, y), (300, 70), [call("Menu", "Manager", "Panel", panel_name)] + list(also))
    return screen("Extras", "Extras", [
        button("Get Coins", "Get coins", (-330, 130), (300, 70), [show("GetCoins")]),
        panel("Daily Reward", "Daily reward", 0, 130, "DailybonusPanel"),
        # The offers panel fetches a native advert as it opens, so its sponsored pick is ready.
        panel("Offers", "Partner offers", 330, 130, "AdsPanel",
              [call("MediationAdsManager", "MediationAdsManager", "LoadAd", "NATIVE_AD")]),
        panel("Share", "Share", -330, 30, "SocialSharingPanel"),
        panel("Store", "Coin packs", 0, 30, "InAppPanel"),
        panel("Services", "Play services", 330, 30, "GeneralPlayServicesPanel"),
        panel("Leaderboard", "Leaderboard", -330, -70, "LeaderBoardPanel"),
        panel("Friends", "Friends", 0, -70, "FriendsLoadingPanel"),
        button("More Hunts", "More hunts", (330, -70), (300, 70), [show("Promotions")]),
        back("Home"),
    ])


def services():
    menu = "Menu"
    return [
        dialog("SocialSharing", "Share Hunt", ["Tell your friends about Hunt.", "Or rate it in the store."], [
            button("Rate", "Rate us", (0, -80), (240, 64), [call(menu, "MenuManager", "Rateus")])]),
        dialog("InApp", "Coin packs", ["Coin packs are not sold in this version.", "Hunt, or watch a video for 200 coins."], [
            button("Watch Video", "Watch a video", (0, -80), (280, 64), [call(menu, "MenuManager", "ShowRewardedAd")])]),
        dialog("PlayServices", "Play services", ["Sign-in and achievements need an account.", "Your progress is kept on this device."], []),
        dialog("LeaderBoard", "Leaderboard", ["Online leaderboards need an account.", "Your coins and levels stay on this device."], [
            button("Get Coins", "Get coins", (0, -80), (240, 64),
                   [call(menu, "Manager", "Panel", "Back"), show("GetCoins")])]),
        dialog("FriendsLoading", "Friends", ["No friends found yet.", "Share Hunt to hunt together."], [
            button("Share", "Share", (0, -80), (240, 64), [call(menu, "Manager", "Panel", "SocialSharingPanel")])]),
        dialog("Ads", "Partner offers", ["Offers from our partners."], [
            button("Offer", "See an offer", (-240, 20), (220, 64), [call("PartnerAds", "PartnerAdsManager", "showInterstitial")]),
            button("Banner", "Show banner", (0, 20), (220, 64), [call("PartnerAds", "PartnerAdsManager", "showBanner")]),
            button("Hide Banner", "Hide banner", (240, 20), (220, 64), [call("PartnerAds", "PartnerAdsManager", "hideBanner")]),
            button("Sponsored", "Sponsored pick", (0, -70), (300, 64),
                   [call("MediationAdsManager", "MediationAdsManager", "ShowAd", "NATIVE_AD")]),
        ]),
    ]


PROMOS = [
    ("Desert hunt", "Track deer across the dunes", "sprites/adverts/desert", "OpenPromoPage1"),
    ("Jungle hunt", "Bigger game under the canopy", "sprites/adverts/jungle", "OpenPromoPage2"),
    ("Mountain run", "Beat the clock on the ridge", "sprites/adverts/mountain", "MoreGames"),
]


def promotions():
    path = "Canvas/Promotions"
    panels = []
    for i, (name, about, sprite, link) in enumerate(PROMOS):
        panels.append({"name": "Promo %d" % (i + 1), "active": False, "components": [rect((0, 10), (700, 400)),
                                                                                    {"type": "Image", "sprite": "sprites/menu/box"}],
                       "children": [
                           picture("Picture", sprite, (0, 75), (520, 234)),
                           text("Name", name, (0, -70), (600, 44), 32),
                           text("About", about, (0, -105), (600, 30), 20, SOFT),
                           button("Download", "Get it", (0, -152), (180, 50),
                                  [call("Menu", "MenuManager", link), call(path, "CrossPromoManager", "Slide")]),
                       ]})
    s = screen("Promotions", "More hunts", panels + [
        button("Next", "Next", (0, -260), (200, 60), [call(path, "CrossPromoManager", "Slide")]),
        back("Extras"),
    ])
    s["components"].append({"type": "CrossPromoManager",
                            "_GameDataPause": [{"ref": "%s/Promo %d" % (path, i + 1)} for i in range(len(PROMOS))]})
    return s


FREE_RIDE = [
    ("FreeRoam", "Free roam", "Drive anywhere in the open town", "sprites/adverts/freeroam"),
    ("Town_Highway", "Highway", "Weave through traffic, collect coins", "sprites/adverts/town_highway"),
    ("Town_Highway_Night", "Highway at night", "The same road under street lights", "sprites/adverts/town_highway_night"),
]
PARKING = [
    ("Arena", "Arena", "Park, drift and jump in the walled arena", "sprites/adverts/arena"),
]


# ---------------------------------------------------------------- level screens on pagers

LEVEL_SCREENS = {"DayLevels": "desert", "NightLevels": "desert", "AncientLevels": "desert",
                 "DesertLevels": "desert", "JungleLevels": "jungle", "MountainLevels": "mountain"}
LEVEL_PATH = re.compile(r"Canvas/(DayLevels|NightLevels|AncientLevels|DesertLevels|JungleLevels|MountainLevels)/Level ([1-5])")


def page_levels(screen_node, picture_name):
    """Moves the screen's five level buttons (and their locked stand-ins) onto the pages of a pager,
    one level a page, with the environment's picture above it."""
    name = screen_node["name"]
    if any(c.get("name") == "Pager" for c in screen_node["children"]):
        place_locks(screen_node)
        return
    levels = {c["name"]: c for c in screen_node["children"] if c.get("name", "").startswith("Level ")}
    screen_node["children"] = [c for c in screen_node["children"] if not c.get("name", "").startswith("Level ")]
    path = "Canvas/" + name
    pages = []
    for n in range(1, 6):
        kids = [picture("Picture", "sprites/adverts/" + picture_name, (0, 75), (400, 150))]
        for key in ("Level %d" % n, "Level %d Locked" % n):
            if key in levels:
                node = levels[key]
                node["components"][0] = rect((0, -85), (300, 110))
                kids.append(node)
        pages.append({"name": "Page %d" % n, "components": [rect((0, 0), PAGE), {"type": "Image", "sprite": "sprites/menu/box"}],
                      "children": kids})
    at = next(i for i, c in enumerate(screen_node["children"]) if c.get("name") == "Back")
    screen_node["children"][at:at] = pager(path, pages)
    back_button = screen_node["children"][-1]
    back_button["components"][0] = rect((90, 50), (140, 60), (0, 0))
    place_locks(screen_node)


def place_locks(screen_node):
    """The lock icon of a locked level sits above the two lines of its label."""
    content = find(find(screen_node["children"], "Pager")["children"], "Content")
    for page in content["children"]:
        for node in page["children"]:
            for part in node.get("children", []):
                if part.get("name") == "Lock Icon":
                    part["components"][0] = rect((0, -16), (26, 26), (0.5, 1))


# ---------------------------------------------------------------- putting them in the scene

OWNED = ["GameType", "FreeRideStages", "ParkingStages", "Loading", "GetCoins", "Extras", "Promotions",
         "SocialSharing", "InApp", "PlayServices", "LeaderBoard", "FriendsLoading", "Ads"]
SCREENS = ["GameType", "FreeRideStages", "ParkingStages", "Loading", "GetCoins", "Extras", "Promotions"]


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
    raise KeyError(name)


def component(o, kind):
    for c in o["components"]:
        if c["type"] == kind:
            return c
    raise KeyError(kind)


def refuse(node, bindings):
    """Makes a locked look take the click it would otherwise let through: never usable, it runs
    `bindings` when clicked."""
    node["components"] = [c for c in node["components"] if c["type"] != "Button"]
    node["components"].append({"type": "Button", "interactable": False, "onClick": [], "onRefused": bindings})


def ref(path):
    return {"ref": path}


def main():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    objects = scene["objects"]
    canvas = find(objects, "Canvas")

    # The panels, replaced whole. Screens go after the other screens, under the dialogs (options,
    # graphics, reward calendar); the service dialogs go just under the exit confirmation.
    kids = [c for c in canvas["children"] if c.get("name") not in OWNED]
    dialogs_at = next(i for i, c in enumerate(kids) if c.get("name") == "Options")
    screens = [game_type(), stage_list("FreeRideStages", "Free ride", FREE_RIDE),
               stage_list("ParkingStages", "Parking", PARKING), get_coins(), extras(), promotions(), loading()]
    kids = kids[:dialogs_at] + screens + kids[dialogs_at:]
    exit_at = next(i for i, c in enumerate(kids) if c.get("name") == "Exit")
    canvas["children"] = kids[:exit_at] + services() + kids[exit_at:]

    screens = component(canvas, "MenuScreens")["screens"]
    listed = [s["ref"] for s in screens]
    for name in SCREENS:
        if "Canvas/" + name not in listed:
            screens.append(ref("Canvas/" + name))

    # Home: Drive opens the game type; Extras sits opposite the creature viewer.
    home = find(canvas["children"], "Home")
    # The bottom row stands clear of the native banner strip (60 high at the bottom centre): the
    # hunt entries move up to make room for it.
    for name, y in (("Day", 95), ("Night", 95), ("Ancient", 95), ("Desert", -88), ("Jungle", -88), ("Mountain", -88)):
        find(home["children"], name)["components"][0]["anchoredPosition"][1] = y
    drive = find(home["children"], "Drive")
    component(drive, "Button")["onClick"] = [show("GameType")]
    drive["components"][0] = rect((-130, 100), (240, 64), (0.5, 0))
    # The garage's entry beside it: browse and buy vehicles before choosing where to drive.
    home["children"] = [c for c in home["children"] if c.get("name") != "Garage"]
    home["children"].append(button("Garage", "Garage", (130, 100), (240, 64),
                                   [show("Garage"), call("Menu", "MenuHandlerMainMenu", "ShowroomMenu")],
                                   anchor=(0.5, 0)))
    home["children"] = [c for c in home["children"] if c.get("name") != "Extras"]
    home["children"].append(button("Extras", "Extras", (130, 50), (220, 56), [show("Extras")], anchor=(0, 0)))

    # The garage picks the vehicle last: the stage is chosen, so its forbidden lists apply.
    garage = find(canvas["children"], "Garage")
    garage["children"] = [c for c in garage["children"]
                          if c.get("name") not in ("Free Roam", "Arena", "Highway", "Highway Night", "Start")]
    # Its arrows read as large as every other pager's.
    for arrow in ("Previous", "Next"):
        component(find(find(garage["children"], arrow)["children"], "Label"), "Text")["fontSize"] = 40
    select = find(garage["children"], "Select")
    select["components"] = [c for c in select["components"] if c["type"] != "SelectCar"] + [{"type": "SelectCar"}]
    # Start shows the loading screen itself, or the game type when no stage was chosen yet.
    component(select, "Button")["onClick"] = [
        call("Canvas/Garage/Select", "SelectCar", "SelectedCar"),
        call("Menu", "MenuHandlerMainMenu", "StartScene"),
    ]
    # The garage is reached from a stage list and from the entrance: Back returns to either.
    component(find(garage["children"], "Back"), "Button")["onClick"] = [
        call("Menu", "MenuHandlerMainMenu", "ShowroomMenu"), call("Canvas", "MenuScreens", "ShowPrevious")]

    # The level-select screens page through their levels.
    for name, pic in LEVEL_SCREENS.items():
        page_levels(find(canvas["children"], name), pic)

    # Locked entries take the click: the button knocks, and a notice says how to unlock them.
    for name in ("Ancient", "Desert"):
        entry = find(home["children"], name)
        component(entry, "Button")["onRefused"] = [call("Canvas/Home/" + name, "ModeEntry", "Locked")]
        # The same lock as the environments' locked look, up while the entry is not owned.
        entry["children"] = [c for c in entry["children"] if c.get("name") != "Lock Icon"]
        entry["children"].append({"name": "Lock Icon", "components": [
            rect((0, -22), (30, 30), (0.5, 1)), {"type": "Image", "icon": "Lock", "color": [1, 1, 1, 0.9], "raycastTarget": False}]})
        component(entry, "ModeEntry")["lockIcon"] = ref("Canvas/Home/%s/Lock Icon" % name)
    for name in ("Jungle", "Mountain"):
        locked = find(find(home["children"], name)["children"], "Locked")
        refuse(locked, [call("Canvas/Home/" + name, "ModeEntry", "Locked")])
    for name in LEVEL_SCREENS:
        content = find(find(find(canvas["children"], name)["children"], "Pager")["children"], "Content")
        for n, page in enumerate(content["children"], start=1):
            for node in page["children"]:
                if node.get("name") == "Level %d Locked" % n:
                    refuse(node, [call("Canvas/Notice", "Notice", "Show", "Locked: finish level %d to unlock it" % (n - 1))])

    # Options: a sound and a music icon by their switches, bright while on and grey while off.
    box = find(find(canvas["children"], "Options")["children"], "Box")
    for switch, icon in (("Sound", "Sound"), ("Music", "Music")):
        node = find(box["children"], switch)
        for state, color in (("On", WHITE), ("Off", [0.55, 0.55, 0.58, 1])):
            part = find(node["children"], state)
            part["children"] = [c for c in part.get("children", []) if c.get("name") != "Icon"]
            part["children"].append({"name": "Icon", "components": [
                rect((-44, 0), (36, 36)), {"type": "Image", "icon": icon, "color": color, "raycastTarget": False}]})

    # The exit confirmation asks from a box, as the other dialogs do, with No on the left: the
    # keys' first highlight lands on the answer that keeps the game running.
    exit_screen = find(canvas["children"], "Exit")
    exit_screen["children"] = [c for c in exit_screen["children"] if c.get("name") != "Box"]
    exit_screen["children"].insert(0, {"name": "Box", "components": [rect((0, 10), (760, 280)),
                                                                      {"type": "Image", "sprite": "sprites/menu/box"}]})
    for name, x in (("No", -130), ("Yes", 130)):
        find(exit_screen["children"], name)["components"][0]["anchoredPosition"] = [x, -40]

    # Master volume: the switches' look (green while on, grey while off) with a speaker on it.
    volume = find(box["children"], "Volume")
    component(volume, "Image")["sprite"] = "sprites/menu/on"
    volume["children"] = [
        {"name": "Icon", "components": [rect((-44, 0), (36, 36)), {"type": "Image", "icon": "Sound", "raycastTarget": False}]},
        {"name": "Label", "components": [rect((18, 0), (92, 60)), {"type": "Text", "text": "ON", "fontSize": 20,
                                                                     "color": WHITE, "alignment": "MiddleCenter"},
                                         {"type": "SwitchLabel", "key": "PlayerVolume"}]},
    ]
    # The lens-flare switch's label says which way it is set, as the other switches do.
    flares = find(find(find(canvas["children"], "Graphics")["children"], "Box")["children"], "Lens Flares")
    label = component(find(flares["children"], "Label"), "Text")
    label["text"] = "ON"
    find(flares["children"], "Label")["components"] = [c for c in find(flares["children"], "Label")["components"]
                                                       if c["type"] != "SwitchLabel"] + [{"type": "SwitchLabel", "key": "LensFlares"}]

    # The handlers know their panels.
    menu = find(objects, "Menu")
    handler = component(menu, "MenuHandlerMainMenu")
    handler.update({"soundsONSprite": "sprites/menu/on", "soundsOFFSprite": "sprites/menu/off"})
    handler.update({"gameTypeMenu": ref("Canvas/GameType"), "selectVehicleMenu": ref("Canvas/Garage"),
                    "showroom": ref("ShowroomStage"), "freeRideStagesMenu": ref("Canvas/FreeRideStages"),
                    "parkingStagesMenu": ref("Canvas/ParkingStages"), "getCoinsMenu": ref("Canvas/GetCoins"),
                    "loadingMenu": ref("Canvas/Loading")})
    manager = component(menu, "Manager")
    manager.update({"SocialSharingPanel": ref("Canvas/SocialSharing"), "InAppPanel": ref("Canvas/InApp"),
                    "GeneralPlayServicesPanel": ref("Canvas/PlayServices"), "LeaderBoardPanel": ref("Canvas/LeaderBoard"),
                    "FriendsLoadingPanel": ref("Canvas/FriendsLoading"), "AdsPanel": ref("Canvas/Ads")})

    # The partner network's manager lives here and stays for the whole run.
    if not any(o.get("name") == "PartnerAds" for o in objects):
        objects.insert(3, {"name": "PartnerAds", "components": [{"type": "PartnerAdsManager"}]})

    with open(SCENE, "w", encoding="utf-8") as f:
        # Refs to the levels follow them onto their pages.
        out = LEVEL_PATH.sub(r"Canvas/\1/Pager/Content/Page \2/Level \2", json.dumps(scene, indent=2, ensure_ascii=False))
        # Template instances stay on one line each, as the scene's other editors write them.
        out = re.sub(r'\{\n\s*"template": "([^"]+)"\n\s*\}', r'{ "template": "\1" }', out)
        f.write(out + "\n")

    # Sprites of the pictures the pages and promotions show.
    sprites = os.path.join(ROOT, "content", "assets", "sprites", "adverts")
    os.makedirs(sprites, exist_ok=True)
    for name in ("desert", "jungle", "mountain", "freeroam", "town_highway", "town_highway_night", "arena"):
        with open(os.path.join(sprites, name + ".json"), "w") as f:
            f.write(json.dumps({"type": "Sprite", "file": "adverts/%s.png" % name}) + "\n")
    # The pagers' page marks: sized, because the pager sets the marks to their sprite's own size.
    for name, color in (("page_on", [1, 0.75, 0.2, 1]), ("page_off", [0.35, 0.35, 0.38, 1])):
        with open(os.path.join(ROOT, "content", "assets", "sprites", "menu", name + ".json"), "w") as f:
            f.write(json.dumps({"type": "Sprite", "color": color, "width": 20, "height": 20}) + "\n")


if __name__ == "__main__":
    main()
