/*
 * Switches a store entry between three looks by setting the background, the skin picture, the buy
 * button and isOpen together, so a call fully replaces the look left by the one before. StoreGUI
 * picks the look from the saved statuses and later reads isOpen to decide whether the skin can be
 * worn.
 */
#include "game/screens/ItemSkin.h"

#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ItemSkin::Lock() {
    bg_img->sprite = lock_bg;
    skin_img->SetEnabled(false);
    isOpen = false;
    buy_btn->SetActive(true);
}

void ItemSkin::Open() {
    bg_img->sprite = open_bg;
    skin_img->SetEnabled(true);
    isOpen = true;
    buy_btn->SetActive(false);
}

// Differs from Open only in the background. isOpen stays true, which lets StoreGUI::SelectSkin
// return this entry to the open look when another skin is chosen.
void ItemSkin::Select() {
    bg_img->sprite = select_bg;
    skin_img->SetEnabled(true);
    isOpen = true;
    buy_btn->SetActive(false);
}

ENGINE_REGISTER(ItemSkin, "ItemSkin") {
    t.field("price_txt", &ItemSkin::price_txt);
    t.field("bg_img", &ItemSkin::bg_img);
    t.field("skin_img", &ItemSkin::skin_img);
    t.field("buy_btn", &ItemSkin::buy_btn);
    t.field("lock_bg", &ItemSkin::lock_bg);
    t.field("open_bg", &ItemSkin::open_bg);
    t.field("select_bg", &ItemSkin::select_bg);
    t.field("shleif_effect", &ItemSkin::shleif_effect);
    t.field("color_effect", &ItemSkin::color_effect);
    t.field("id_skin", &ItemSkin::id_skin);
    t.field("isOpen", &ItemSkin::isOpen);
    t.method("Lock", &ItemSkin::Lock);
    t.method("Open", &ItemSkin::Open);
    t.method("Select", &ItemSkin::Select);
}
