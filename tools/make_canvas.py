#!/usr/bin/env python3
"""Writes the game's interface: resources/scenes/game/canvas.json (the canvas with the play panel,
the continue offer, the game-over screen, the skin store, the settings window and the fader) and
the screens' animations under resources/Anim/. Run it again after changing the layout here.

Usage: tools/make_canvas.py [--resources DIR]
"""
import argparse
import json
import pathlib
import re

from content_counts import BASE_BLOCKS, SKIN_COUNT
import unlock_bar

# One look for every screen: dark glass, one accent colour, large light numbers.
ACCENT = [0.24, 0.88, 1.0, 1.0]
TEXT = [0.93, 0.96, 1.0, 1.0]
DIM_TEXT = [0.62, 0.70, 0.86, 1.0]
SHADE = [0.0, 0.01, 0.04, 0.62]      # behind a window
FADER = [0.01, 0.012, 0.04, 1.0]
MASK = [0.02, 0.03, 0.09, 0.78]      # the part of the bar not yet reached
WARNING = [1.0, 0.42, 0.36, 1.0]     # what cannot be paid, and what went wrong


def ui(name, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False,
       components=(), children=(), active=True, scale=None):
    rect = {"type": "RectTransform", "pivot": list(pivot)}
    if stretch:
        rect.update(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    else:
        rect.update(anchorMin=list(anchor), anchorMax=list(anchor), sizeDelta=list(size))
    obj = {"name": name, "position": [pos[0], pos[1], 0], "components": [rect, *components]}
    if scale is not None:
        obj["scale"] = [scale, scale, 1]
    if not active:
        obj["active"] = False
    if children:
        obj["children"] = list(children)
    return obj


def image(sprite, color=None, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color is not None:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size=48, color=None, align="center"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color or TEXT, "alignment": align,
            "raycastTarget": False}


def button(target, method, arg=None):
    call = {"target": target, "method": method}
    if arg is not None:
        call["arg"] = arg
    # ButtonSize first: it hears the release (and clicks) before the button's action can hide it.
    return [{"type": "ButtonSize"}, {"type": "Button", "onClick": [call]}]


def label(name, value, pos, size=48, color=None, box=(800, 100), align="center", active=True):
    return ui(name, pos, box, components=[text(value, size, color, align)], active=active)


def priced(target, method, arg=None, checker="", **price):
    """A button whose action costs crystals: the price check answers an unpaid press first."""
    size_and_button = button(target, method, arg)
    size_and_button[1]["onClick"].insert(0, {"target": checker, "method": "CheckPrice"})
    components = [{"type": "CristalPrice", **price}] if price else []
    return [size_and_button[0], *components, size_and_button[1]]


def notice(name, pos, box, size=44, value="Not enough crystals", back=("Art/ui/notice.svg", None)):
    """A short warning on a dark pill, hidden until a press calls for it."""
    return ui(name, pos, box, active=False, components=[image(*back)],
              children=[label("Label", value, (0, 0), size, WARNING, box=box)])


def switch(name, pos, size, target, method, value, text_size, anchor=(0.5, 0.5)):
    """A secondary button whose label says what it switches and how it stands."""
    return ui(name, pos, size, anchor=anchor, components=[
        image("Art/ui/button_secondary.svg", raycast=True), *button(target, method)],
        children=[label("Label", value, (0, 0), text_size, box=(size[0] - 20, size[1] - 10))])


def gem(name, pos, side=64):
    return ui(name, pos, (side, side), components=[image("Art/ui/gem.svg")])


def screen(name, controller_type, extra, children, shade=True):
    """A screen or window: hidden at launch, "show" on each opening, hidden at the end of "hide"."""
    components = [{"type": "CanvasGroup", "alpha": 0}]
    if shade:
        components.append(image("Art/ui/white.svg", SHADE, raycast=True))
    components += [{"type": "Animator", "controller": "Anim/screen"}, {"type": "AnimationFinish"},
                   {"type": controller_type, **extra}]
    return ui(name, stretch=True, components=components, children=children, active=False)


# ---- play panel --------------------------------------------------------------------------------

def play_panel():
    score = ui("Score", (0, -70), (760, 150), anchor=(0.5, 1), pivot=(0.5, 1), components=[text("0 m", 120)])
    cristals = ui("Cristals", (-40, -90), (280, 90), anchor=(1, 1), pivot=(1, 1), children=[
        ui("Gem", (0, 0), (72, 72), anchor=(0, 0.5), pivot=(0, 0.5), components=[image("Art/ui/gem.svg")]),
        ui("Count", (90, 0), (190, 90), anchor=(0, 0.5), pivot=(0, 0.5), components=[text("0", 68, align="left")]),
    ])
    left = ui("LeftPanel", (50, 170), (200, 200), anchor=(0, 0), pivot=(0, 0),
              components=[{"type": "Animator", "controller": "Anim/panel_left"}], children=[
                  ui("SettingsButton", size=(180, 180), components=[
                      image("Art/ui/icon_settings.svg", raycast=True), *button("Canvas#GUIManager", "OpenSettings")]),
              ])
    right = ui("RightPanel", (-50, 170), (200, 200), anchor=(1, 0), pivot=(1, 0),
               components=[{"type": "Animator", "controller": "Anim/panel_right"}], children=[
                   ui("StoreButton", size=(180, 180), components=[
                       image("Art/ui/icon_store.svg", raycast=True), *button("Canvas#GUIManager", "OpenShop")]),
               ])
    center = ui("CenterPanel", (0, 400), (900, 220), anchor=(0.5, 0), pivot=(0.5, 0),
                components=[{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False},
                            {"type": "Animator", "controller": "Anim/panel_center"}], children=[
                    ui("Finger", (0, 120), (110, 110), components=[image("Art/ui/hint_finger.svg")]),
                    label("Hint", "Hold the dot and drag it up", (0, 40), 50, DIM_TEXT, box=(760, 80)),
                ])
    # Where the first hint stood, for a run that waits paused: the centre panel is gone by then.
    pause_hint = ui("PauseHint", (0, 440), (760, 80), anchor=(0.5, 0), components=[
        text("Hold the dot to go on", 50, DIM_TEXT)], active=False)
    # The question on one line beside its button, asked only after some runs; the panel fades in
    # below the score and never passes over it.
    top = ui("TopPanel", (0, 300), (640, 170), anchor=(0.5, 1), pivot=(0.5, 1),
             components=[{"type": "CanvasGroup", "alpha": 0},
                         {"type": "Animator", "controller": "Anim/panel_top"}], children=[
                 ui("Rating", size=(640, 170), active=False, children=[
                     ui("LikeButton", (-215, 0), (150, 150), components=[
                         image("Art/ui/icon_like.svg", raycast=True), *button("Canvas/PlayPanel#PlayGUI", "LikeClick")]),
                     label("LikeText", "Enjoying the ride?", (80, 0), 40, DIM_TEXT, box=(440, 100), align="left"),
                 ]),
                 label("LikeFailed", "Could not open the store page", (0, 0), 40, WARNING, box=(640, 100),
                       active=False),
             ])
    play = {"type": "PlayGUI",
            "gui_play_score": "Canvas/PlayPanel/Score#Text",
            "gui_play_scistals": "Canvas/PlayPanel/Cristals/Count#Text",
            "left_panel_anim": "Canvas/PlayPanel/LeftPanel#Animator",
            "right_panel_anim": "Canvas/PlayPanel/RightPanel#Animator",
            "top_panel_anim": "Canvas/PlayPanel/TopPanel#Animator",
            "center_panel_anim": "Canvas/PlayPanel/CenterPanel#Animator",
            "advertisment_btn": "Canvas/PlayPanel/TopPanel/Rating/LikeButton#Image",
            "store_page_url": "https://driftline.example/app",
            "pause_hint": "Canvas/PlayPanel/PauseHint",
            "rating_request": "Canvas/PlayPanel/TopPanel/Rating",
            "like_failed_txt": "Canvas/PlayPanel/TopPanel/LikeFailed"}
    # The daily track's switch, under the hint; shown while the dot waits on the start block.
    mode = switch("Mode", (0, 170), (560, 110), "Canvas#DailyTrack", "SwitchMode", "ENDLESS", 42, anchor=(0.5, 0))
    return ui("PlayPanel", stretch=True, components=[play],
              children=[score, cristals, left, right, center, mode, pause_hint, top])


# ---- continue offer ----------------------------------------------------------------------------

def continue_offer():
    extra = {"anim": "Canvas/Continue#Animator",
             "video_text": "Art/ui/continue_desc.svg", "like_text": "Art/ui/continue_desc_like.svg",
             "video_line_time": "Art/ui/timeline_fill.svg", "like_line_time": "Art/ui/timeline_fill_like.svg",
             "video_btn": "Art/ui/button_primary.svg", "like_btn": "Art/ui/button_like.svg",
             "desc": "Canvas/Continue/Desc#Image", "line": "Canvas/Continue/Line#Image",
             "btn": "Canvas/Continue/Btn#Image"}
    children = [
        ui("Glass", size=(900, 1040), components=[image("Art/ui/panel_square.svg")]),
        label("Title", "CONTINUE?", (0, 400), 84, ACCENT),
        ui("Desc", (0, 200), (260, 260), components=[image("Art/ui/continue_desc.svg")]),
        label("Hint", "Pick up where you crashed", (0, 20), 46, DIM_TEXT),
        ui("LineBack", (0, -80), (720, 36), components=[image("Art/ui/timeline_back.svg")]),
        ui("Line", (0, -80), (720, 36), components=[image("Art/ui/timeline_fill.svg", fillAmount=0.75)]),
        # The player's crystals, in the corner, so that a price out of reach says why.
        gem("CountGem", (310, 476), 52),
        label("Count", "0", (395, 476), 48, TEXT, box=(110, 70), align="left"),
        ui("Btn", (0, -240), (620, 160), components=[
            image("Art/ui/button_primary.svg", raycast=True),
            *priced("Canvas/Continue#ContinueGUI", "ActionBtn", checker="Canvas/Continue/Btn#CristalPrice",
                    price_txt="Canvas/Continue/Btn/Price#Text", gem_img="Canvas/Continue/Btn/Gem#Image",
                    count_txt="Canvas/Continue/Count#Text", writes_count=True, notice="Canvas/Continue/Notice")],
           children=[label("Label", "CONTINUE", (-60, 0), 60, FADER, box=(360, 100)),
                     gem("Gem", (150, 0)),
                     label("Price", str(5), (225, 0), 60, FADER, box=(90, 100))]),
        notice("Notice", (0, -128), (520, 64), 40),
        ui("NoThanks", (0, -410), (420, 110), components=button("Canvas/Continue#ContinueGUI", "Close"),
           children=[label("Label", "No thanks", (0, 0), 50, DIM_TEXT, box=(420, 110))]),
    ]
    return screen("Continue", "ContinueGUI", extra, children)


# ---- game-over screen --------------------------------------------------------------------------

def pulse(period):
    return {"keys": [[0, 0.25, 0, 0], [period / 2, 1, 0, 0], [period, 0.25, 0, 0]], "post": "loop"}


def game_over(track_pictures):
    gameover = "Canvas/GameOver"
    extra = {"anim": f"{gameover}#Animator",
             "best_score_txt": f"{gameover}/BestScore#Text",
             "total_score_txt": f"{gameover}/TotalScore#Text",
             "cristal_price_txt": f"{gameover}/BuyProgress/Price#Text",
             "new_segment_txt": f"{gameover}/NewSegment",
             "finish_levels_txt": f"{gameover}/FinishLevels",
             "circle_finish": f"{gameover}/Progress/CircleFinish#ArrowAlphaEffect",
             "circle_unlock": f"{gameover}/Progress/CircleUnlock#ArrowAlphaEffect",
             "line_tr": f"{gameover}/Progress/Marker#RectTransform",
             "maska_tr": f"{gameover}/Progress/Mask#Image",
             "next_level_view": f"{gameover}/Progress/NextBlock#Image",
             "listTracs": track_pictures,
             "unlocked_view": f"{gameover}/Progress/Unlocked#Image",
             "lock_open": f"{gameover}/Progress/LockOpen"}
    # The bar: the frame from y 55 to 275 of its layout, the marker moving over it. The next
    # block's picture and the mask fill the frame's window only, so nothing shows outside it.
    bar_rect = dict(pos=(0, 55), size=(unlock_bar.FRAME_W, unlock_bar.FRAME_H), anchor=(0.5, 0), pivot=(0.5, 0))
    window_rect = dict(pos=(0, 55 + unlock_bar.WINDOW_INSET), size=(unlock_bar.WINDOW_W, unlock_bar.WINDOW_H),
                       anchor=(0.5, 0), pivot=(0.5, 0))
    progress = ui("Progress", (0, -450), (300, 330), pivot=(0.5, 0), scale=2, children=[
        ui("NextBlock", **window_rect, components=[image(track_pictures[0] if track_pictures else "")]),
        # The block just unlocked, in full colour over the picture that fades below it.
        ui("Unlocked", **window_rect, components=[image(track_pictures[0] if track_pictures else "")], active=False),
        ui("Mask", **window_rect, components=[image("Art/ui/bar_mask.svg", MASK, fillMethod="vertical", fillOrigin=1)]),
        ui("Frame", **bar_rect, components=[image("Art/ui/bar_frame.svg")]),
        ui("Marker", (0, 55), (250, 12), anchor=(0.5, 0), components=[image("Art/ui/marker.svg")]),
        ui("CircleFinish", (0, 275), (70, 70), anchor=(0.5, 0), components=[
            image("Art/ui/ring.svg"), {"type": "ArrowAlphaEffect", "moveCurveA": pulse(1.2)}]),
        ui("CircleUnlock", (0, 275), (40, 40), anchor=(0.5, 0), components=[
            image("Art/ui/lock.svg"), {"type": "ArrowAlphaEffect", "moveCurveA": pulse(1.6)}]),
        ui("LockOpen", (0, 275), (40, 40), anchor=(0.5, 0), components=[image("Art/ui/lock_open.svg")], active=False),
    ])
    children = [
        ui("Glass", (0, -120), (960, 1320), components=[image("Art/ui/panel_tall.svg")]),
        label("Title", "GAME OVER", (0, 430), 84, ACCENT),
        label("BestLabel", "BEST", (-230, 320), 40, DIM_TEXT, box=(400, 60)),
        label("BestScore", "0 m", (-230, 250), 80, box=(420, 100)),
        label("TotalLabel", "TOTAL", (230, 320), 40, DIM_TEXT, box=(400, 60)),
        label("TotalScore", "0 m", (230, 250), 80, box=(420, 100)),
        label("Today", "TODAY 0 m", (0, 160), 46, ACCENT, box=(800, 70), active=False),  # the daily track's best
        progress,
        label("NewSegment", "New block unlocked!", (0, -400), 48, ACCENT, active=False),
        label("FinishLevels", "Every block is unlocked", (0, -400), 48, ACCENT, active=False),
        ui("BuyProgress", (0, -510), (760, 130), components=[
            image("Art/ui/button_secondary.svg", raycast=True),
            *priced(f"{gameover}#GameOverGUI", "MapOpenCristal", checker=f"{gameover}/BuyProgress#CristalPrice",
                    price_txt=f"{gameover}/BuyProgress/Price#Text", gem_img=f"{gameover}/BuyProgress/Gem#Image",
                    count_txt="Canvas/PlayPanel/Cristals/Count#Text", notice=f"{gameover}/Notice")],
           children=[label("Label", "+25 % to the next block", (-95, 0), 40, ACCENT, box=(520, 100)),
                     gem("Gem", (225, 0)),
                     label("Price", "5", (300, 0), 56, ACCENT, box=(100, 100))]),
        notice("Notice", (0, -400), (560, 70)),
        ui("Restart", (0, -670), (620, 150), components=[
            image("Art/ui/button_primary.svg", raycast=True), *button("Canvas#GUIManager", "RestartGame")],
           children=[label("Label", "PLAY AGAIN", (0, 0), 62, FADER, box=(600, 120))]),
    ]
    return screen("GameOver", "GameOverGUI", extra, children, shade=False)


# ---- skin store --------------------------------------------------------------------------------

def skin_price(index):
    return 0 if index == 0 else 10 + 5 * (index - 1)


def hex_colour(text):
    text = text.lstrip("#")
    return [round(int(text[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [1.0]


def read_skin_table(path):
    """The skins' glow colours and trails, one line per skin: index, "#RRGGBB", trail or "-"."""
    skins = {}
    for line in path.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        index, colour, trail = line.split()
        skins[int(index)] = (hex_colour(colour), None if trail == "-" else trail)
    if sorted(skins) != list(range(SKIN_COUNT)):
        raise SystemExit(f"{path} must list skins 0 to {SKIN_COUNT - 1}")
    return [skins[i] for i in range(SKIN_COUNT)]


def skin_entry(index, colour, trail):
    path = f"Canvas/Store/Skins/Skin_{index}"
    column, row = index % 5, index // 5
    skin = {"type": "ItemSkin",
            "price_txt": f"{path}/Buy/Price#Text",
            "bg_img": f"{path}#Image",
            "skin_img": f"{path}/Picture#Image",
            "buy_btn": f"{path}/Buy",
            "lock_bg": "Art/ui/skin_cell_locked.svg",
            "open_bg": "Art/ui/skin_cell_open.svg",
            "select_bg": "Art/ui/skin_cell_selected.svg",
            "color_effect": colour,
            "id_skin": f"skin_{index}"}
    if trail:
        skin["shleif_effect"] = trail
    lot = f"lot_{index}_{skin_price(index)}"
    # A press anywhere on a locked tile buys, as its price tag does; on an open one it selects.
    tile_buttons = priced("Canvas/Store#StoreGUI", "SelectSkin", f"skin_{index}", checker=f"{path}#CristalPrice",
                          price_txt=f"{path}/Buy/Price#Text", gem_img=f"{path}/Buy/Gem#Image", tag_img=f"{path}/Buy#Image",
                          notice=f"{path}/Notice")
    tile_buttons[-1]["onClick"].append({"target": "Canvas/Store#StoreGUI", "method": "BuySkin", "arg": lot})
    return ui(f"Skin_{index}", ((column - 2) * 188, (2.5 - row) * 212), (172, 200), components=[
        image("Art/ui/skin_cell_locked.svg", raycast=True), *tile_buttons, skin], children=[
        ui("Picture", (0, 22), (120, 120), components=[image(f"Art/skins/skin_{index}.svg")]),
        ui("Buy", (0, -62), (150, 60), components=[
            image("Art/ui/price_tag.svg", raycast=True),
            *priced("Canvas/Store#StoreGUI", "BuySkin", lot, checker=f"{path}#CristalPrice")], children=[
            # Room for three digits beside the gem, inside the tag's rounded ends.
            gem("Gem", (-44, 0), 36),
            label("Price", str(skin_price(index)), (16, 0), 36, FADER, box=(96, 60))]),
        notice("Notice", (0, 30), (168, 90), 26, back=("Art/ui/white.svg", [0.02, 0.03, 0.09, 0.9])),
    ])


def store(skin_table):
    extra = {"anim": "Canvas/Store#Animator", "tab_skins": "Canvas/Store/Skins",
             "cistals_tab_skin": "Canvas/Store/Cristals#Text",
             "listSkins": [f"Canvas/Store/Skins/Skin_{i}#ItemSkin" for i in range(SKIN_COUNT)]}
    children = [
        # Tall enough to cover the score label above it and the game-over panel below it, whose
        # edges would otherwise peek out round the store as stray grey lines.
        ui("Glass", (0, 60), (1000, 1720), components=[image("Art/ui/panel_store.svg")]),
        label("Title", "SKINS", (0, 760), 84, ACCENT),
        ui("CristalsGem", (-90, 665), (64, 64), components=[image("Art/ui/gem.svg")]),
        ui("Cristals", (40, 665), (200, 90), components=[text("x 0", 60, align="left")]),
        ui("Skins", (0, -40), (950, 1290), children=[skin_entry(i, *skin_table[i]) for i in range(SKIN_COUNT)]),
        ui("Close", (410, 770), (130, 130), components=[
            image("Art/ui/icon_close.svg", raycast=True), *button("Canvas#GUIManager", "CloseShop")]),
    ]
    return screen("Store", "StoreGUI", extra, children)


# ---- settings window ---------------------------------------------------------------------------

def settings():
    extra = {"anim": "Canvas/Settings#Animator", "sound_on": "Art/ui/sound_on.svg",
             "sound_off": "Art/ui/sound_off.svg", "sound_img": "Canvas/Settings/Sound#Image"}
    # The glass reaches down over the play panel's hint, which would otherwise show cut in half
    # below the window's edge, and stops above the side panels' buttons.
    feel = "Canvas#FeelSettings"
    children = [
        ui("Glass", (0, -115), (800, 950), components=[image("Art/ui/panel_square.svg")]),
        label("Title", "SETTINGS", (0, 300), 80, ACCENT),
        ui("Sound", (0, 90), (200, 200), components=[
            image("Art/ui/sound_on.svg", raycast=True), *button("Canvas/Settings#SettingGUI", "SoundClick")]),
        label("SoundLabel", "Sound", (0, -80), 48, DIM_TEXT, box=(800, 90)),
        switch("Ghost", (0, -180), (640, 80), feel, "GhostClick", "Ghost  ON", 44),
        switch("Vibration", (0, -270), (640, 80), feel, "VibrationClick", "Vibration  ON", 44),
        switch("Motion", (0, -360), (640, 80), feel, "MotionClick", "Reduced motion  OFF", 44),
        ui("Close", (0, -475), (500, 120), components=[
            image("Art/ui/button_primary.svg", raycast=True), *button("Canvas#GUIManager", "CloseSettings")],
           children=[label("Label", "DONE", (0, 0), 60, FADER, box=(480, 100))]),
    ]
    return screen("Settings", "SettingGUI", extra, children)


def canvas(track_pictures, skin_table):
    manager = {"type": "GUIManager",
               "globalFader": "Canvas/Fader#CanvasGroup",
               "gui_continue": "Canvas/Continue#ContinueGUI",
               "gui_playgame": "Canvas/PlayPanel#PlayGUI",
               "gui_store": "Canvas/Store#StoreGUI",
               "gui_setting": "Canvas/Settings#SettingGUI",
               "gui_gameover": "Canvas/GameOver#GameOverGUI"}
    # The fader starts opaque, so the game opens with a fade-in; it blocks presses while visible.
    fader = ui("Fader", stretch=True, components=[image("Art/ui/white.svg", FADER, raycast=True),
                                                 {"type": "CanvasGroup", "alpha": 1}])
    # The feel settings and the daily track live with the canvas whose switches they answer.
    feel = {"type": "FeelSettings", "ghost_txt": "Canvas/Settings/Ghost/Label#Text",
            "vibration_txt": "Canvas/Settings/Vibration/Label#Text", "motion_txt": "Canvas/Settings/Motion/Label#Text"}
    daily = {"type": "DailyTrack", "mode_obj": "Canvas/PlayPanel/Mode", "mode_txt": "Canvas/PlayPanel/Mode/Label#Text",
             "today_obj": "Canvas/GameOver/Today", "today_txt": "Canvas/GameOver/Today#Text"}
    return {"name": "Canvas", "components": [{"type": "Canvas"}, manager, feel, daily],
            "children": [play_panel(), continue_offer(), game_over(track_pictures), store(skin_table), settings(),
                         fader]}


# ---- animations --------------------------------------------------------------------------------

def ease(property_name, start, end, length, path=""):
    curve = {"property": property_name, "curve": {"keys": [[0, start, 0, 0], [length, end, 0, 0]]}}
    if path:
        curve["path"] = path
    return curve


def clip(length, curves, events=()):
    body = {"length": length, "curves": curves}
    if events:
        body["events"] = list(events)
    return body


def animations():
    files = {}
    # Screens and windows: fade and grow in; fade and shrink out, then hide themselves.
    files["screen_show"] = clip(0.25, [ease("CanvasGroup.alpha", 0, 1, 0.25),
                                       ease("Transform.localScale.x", 0.94, 1, 0.25),
                                       ease("Transform.localScale.y", 0.94, 1, 0.25)])
    files["screen_hide"] = clip(0.2, [ease("CanvasGroup.alpha", 1, 0, 0.2),
                                      ease("Transform.localScale.x", 1, 0.94, 0.2),
                                      ease("Transform.localScale.y", 1, 0.94, 0.2)],
                                [{"time": 0.2, "operation": "AnimFinish"}])
    files["screen"] = {"states": [{"name": "show", "clip": "Anim/screen_show", "next": "shown"},
                                  {"name": "shown"},
                                  {"name": "hide", "clip": "Anim/screen_hide", "next": "hidden"},
                                  {"name": "hidden"}],
                       "transitions": [{"from": "show", "trigger": "hide", "to": "hide"},
                                       {"from": "shown", "trigger": "hide", "to": "hide"}]}
    # Play panels slide (or fade) between two places and stay there; a trigger for the place a
    # panel already holds is taken and changes nothing.
    slides = {"left": ("Transform.localPosition.x", 50, -300, True),
              "right": ("Transform.localPosition.x", -50, 300, True)}
    for name, (prop, shown, hidden, starts_shown) in slides.items():
        files[f"panel_{name}_show"] = clip(0.3, [ease(prop, hidden, shown, 0.3)])
        files[f"panel_{name}_hide"] = clip(0.3, [ease(prop, shown, hidden, 0.3)])
        files[f"panel_{name}"] = panel_controller(name, starts_shown)
    # The top panel fades in and out where it stands, below the score; hidden, it waits above the
    # screen, where it takes no presses.
    shown_y, hidden_y = -230, 300
    files["panel_top_show"] = clip(0.3, [ease("CanvasGroup.alpha", 0, 1, 0.3),
                                         ease("Transform.localPosition.y", shown_y, shown_y, 0.3)])
    files["panel_top_hide"] = clip(0.3, [ease("CanvasGroup.alpha", 1, 0, 0.3),
                                         {"property": "Transform.localPosition.y", "curve": {"keys": [
                                             [0, shown_y, 0, 0], [0.29, shown_y, 0, 0], [0.3, hidden_y, 0, 0]]}}])
    files["panel_top"] = panel_controller("top", False)
    files["panel_center_show"] = clip(0.3, [ease("CanvasGroup.alpha", 0, 1, 0.3),
                                            ease("Transform.localPosition.y", 340, 400, 0.3)])
    files["panel_center_hide"] = clip(0.3, [ease("CanvasGroup.alpha", 1, 0, 0.3),
                                            ease("Transform.localPosition.y", 400, 340, 0.3)])
    files["panel_center"] = panel_controller("center", True)
    return files


def panel_controller(name, starts_shown):
    states = [{"name": "shown"}, {"name": "hide", "clip": f"Anim/panel_{name}_hide", "next": "hidden"},
              {"name": "hidden"}, {"name": "show", "clip": f"Anim/panel_{name}_show", "next": "shown"}]
    if not starts_shown:
        states.insert(0, states.pop(2))
    return {"states": states,
            "transitions": [{"from": "shown", "trigger": "hide", "to": "hide"},
                            {"from": "shown", "trigger": "show", "to": "shown"},
                            {"from": "show", "trigger": "hide", "to": "hide"},
                            {"from": "hidden", "trigger": "show", "to": "show"},
                            {"from": "hidden", "trigger": "hide", "to": "hidden"},
                            {"from": "hide", "trigger": "show", "to": "show"}]}


def numbered(folder, pattern):
    found = []
    for path in folder.glob("*"):
        m = re.fullmatch(pattern, path.name)
        if m:
            found.append((int(m.group(1)), path))
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resources", default=pathlib.Path(__file__).resolve().parent.parent / "resources",
                        type=pathlib.Path)
    resources = parser.parse_args().resources
    # One picture per block beyond the base ones, in the order the blocks are unlocked.
    blocks = [n for n, _ in numbered(resources / "LevelPrefabs", r"level_block_(\d+)\.json") if n >= BASE_BLOCKS]
    expected = list(range(BASE_BLOCKS, BASE_BLOCKS + len(blocks)))
    if blocks != expected:
        raise SystemExit(f"unlockable blocks must be numbered {BASE_BLOCKS} on without gaps, found {blocks}")
    track_pictures = [f"Art/blocks/block_{n}.svg" for n in blocks]
    skin_table = read_skin_table(resources / "Art" / "skins" / "colors.txt")
    for _, trail in skin_table:
        if trail and not (resources / f"{trail}.json").exists():
            raise SystemExit(f"no trail template {trail}")

    out = resources / "scenes" / "game" / "canvas.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(canvas(track_pictures, skin_table), indent=1) + "\n")
    anim = resources / "Anim"
    anim.mkdir(exist_ok=True)
    for name, body in animations().items():
        (anim / f"{name}.json").write_text(json.dumps(body, indent=1) + "\n")
    trails = sum(1 for _, trail in skin_table if trail)
    print(f"wrote {out} ({len(track_pictures)} block pictures, {trails} skins with trails) and "
          f"{len(animations())} animation files")


if __name__ == "__main__":
    main()
