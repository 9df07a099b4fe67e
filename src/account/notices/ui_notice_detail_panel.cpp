/*
 * Builds a notice's page once, from top to bottom; nothing is updated later, so another notice
 * needs another panel.
 */
#include "account/notices/ui_notice_detail_panel.h"

#include "lobby/entry/command_bus.h"
#include "ui/panel.h"
#include "ui/widgets/ui_rich_text.h"

namespace hall {

namespace {

constexpr Size page{494, 414}, view_size{490, 260};
constexpr Color text_color{158, 101, 64};

}  // namespace

bool UINoticeDetailPanel::init(const struct_notice_data& notice) {
    if (!Layout::init()) return false;
    setSize(page);
    ui::add_label(this, "", 26, text_color, {page.width / 2, page.height - 50})
        ->setTextEx(notice.title, 440, text_fit::cut_end);
    add_content(notice);
    add_button(notice);
    return true;
}

void UINoticeDetailPanel::add_content(const struct_notice_data& notice) {
    auto* view = ui::add_scroll_view(this, view_size, {2, 72});
    view->setBounceEnabled(true);
    auto* content = ui::add(view, UIRichText::create("Arial", 22, text_color, 446, 32));
    content->setText(notice.content);
    // The text must be set by now, as its height decides how far the view scrolls. The extra 60
    // makes room for the time plate: a text 300 high asks for 360, which puts the plate at 340 and
    // the text at 310.
    view->setInnerContainerSize({view_size.width, content->getSize().height + 60});

    // Read back from the view, so that the layout follows the height it really has.
    const float top = view->getInnerContainerSize().height;
    auto* plate = ui::add_image(view, "common_new/ui_notice/notice_time_bg.png", {view_size.width / 2, top - 20});
    ui::add_label(plate, notice.create_time, 20, {255, 248, 237});
    content->setPosition({20, top - 50});
}

void UINoticeDetailPanel::add_button(const struct_notice_data& notice) {
    // The command is copied into the handler, because the notice is only a reference and a tap
    // comes long after this call.
    auto* button = ui::add_button(this, "common_new/btn/green_common_btn.png", {page.width / 2, 30},
                                  [command = notice.btn_action] { post_task_command(command); });
    ui::stretch(button, {190, 60});
    ui::add_label(button, notice.btn_name, 26, {43, 95, 12}, {0, 1});
    // The light title lies 2 above the dark one, which gives it a lower edge.
    ui::add_label(button, notice.btn_name, 26, {255, 254, 245}, {0, 3});
}

}  // namespace hall
