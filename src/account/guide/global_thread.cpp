/*
 * Works through a queue of pushed guide actions, preparing the front one at a time: its missing
 * pictures are downloaded, then its text is posted as thread_guide and the next one begins. An
 * entry leaves the queue only when its turn is over, so a waiting entry also means that work is
 * under way. The same shared object takes the results of relief shares; a share that succeeded
 * claims its award, and the reply updates the store.
 */
#include "account/guide/global_thread.h"

#include "account/rewards/signed_claim.h"
#include "core/store/global_data.h"
#include "core/tools/safe_path.h"
#include "core/update/game_download.h"
#include "engine/base/shared.h"
#include "engine/render/texture.h"
#include "social/share/wechat_share.h"
#include "ui/popups/ui_hinting.h"

namespace hall {

namespace {

constexpr std::string_view picture_folder = "guide_img/";
// Shared by all pictures of one action. The first two failures, whichever pictures they hit, each
// start that download again; the third posts the action with what is there.
constexpr int retries_per_action = 2;
constexpr std::pair<const char*, const char*> picture_keys_and_jobs[] = {
    {"bg_url", "guide_bg"}, {"ok_url", "guide_ok"}, {"cancel_url", "guide_cancel"}};

// Requests and downloads retain the object, and may be ended after the shared objects that were made later.
struct thread_owner {
    RefPtr<class_global_thread> thread = construct<class_global_thread>();
};

// A picture whose address yields no path is not listed as missing, so the action goes ahead
// without it.
std::vector<struct_download_unit> missing_pictures(const json_value& action) {
    std::vector<struct_download_unit> missing;
    for (const auto& [key, job] : picture_keys_and_jobs) {
        const auto address = action[key].str();
        const auto path = class_global_thread::guide_picture_path(address);
        // A file that is no picture, cut short or spoilt, is fetched again.
        if (!path.empty() && !TextureCache::instance().tryLoad(path)) missing.push_back({job, address, path});
    }
    return missing;
}

}  // namespace

class_global_thread* get_share_global_thread() { return shared<thread_owner>().thread; }

class_global_thread::class_global_thread() {
    NotificationCenter::instance().addObserver(notification::push_action,
                                               {this, &class_global_thread::on_do_guide_action});
}

void class_global_thread::on_share_callback_gold(int code, const std::string&) {
    on_relief_shared(code, claim_type::gold_share);
}

void class_global_thread::on_share_callback_beans(int code, const std::string&) {
    on_relief_shared(code, claim_type::beans_share);
}

// The code is posted before the branch, so listeners hear of a failed share as well as of a good
// one.
void class_global_thread::on_relief_shared(int code, int type) {
    NotificationCenter::instance().post(notification::thread_share, std::to_string(code));
    code == 0 ? request_wechat_award(type) : wechat_share::hint_not_shared(code);
}

void class_global_thread::request_wechat_award(int type) {
    // Static, so that it outlives the call and is the same for gold and beans claims.
    static request_purpose claims;
    signed_claim(url_id::share_award, type)
        .one_at_a_time(claims)
        .strict([] { class_tools::show_messagebox("解析奖励领取回发生错误...", "提示"); })
        .send(this, &class_global_thread::on_http_wechat_award);
}

void class_global_thread::on_http_wechat_award(const WebReply& reply) {
    auto* store = get_share_global_data();
    // The type comes from the reply, not from the request, and whatever is not beans_share is
    // booked as gold. The figure replaces the stored count and is not added to it.
    const bool beans = reply.root["Result_type"].i32() == claim_type::beans_share;
    (beans ? store->user_data.share_beans_count : store->user_data.share_gold_count) = reply.data.i32();
    UIHinting::ShowHinting(reply.message);
    store->request_user_data();
}

// An address ending in "/guide_img/a/b.png" becomes the document path plus "guide_img/a/b.png".
// What stands before the first marker is dropped, so addresses that differ only there share one
// file. The part after it must pass is_safe_path.
std::string class_global_thread::guide_picture_path(const std::string& address) {
    const auto marker = address.find(picture_folder);
    if (marker == std::string::npos || !is_safe_path(address.substr(marker + picture_folder.size()))) return {};
    return class_tools::get_document_path() + address.substr(marker);
}

void class_global_thread::on_do_guide_action(const Notification& action) {
    // The push id is taken on arrival, because the store holds just the latest one and a later
    // push would replace it.
    m_actions.push_back({get_share_global_data()->get_push_id(), action.text});
    // A size above one means that an earlier action is still in preparation; step_deal_next_action
    // will get to this one.
    if (m_actions.size() == 1) deal_guide_action(action.text);
}

// Actions that need no download follow one another inside a single call, through deal_guide_action
// and push_guide_action back to here.
void class_global_thread::step_deal_next_action() {
    m_actions.pop_front();
    // Raised before the next action starts, so that callbacks still due for the old one no longer
    // match their turn.
    ++m_finished_actions;
    if (!m_actions.empty()) deal_guide_action(m_actions.front().text);
}

// The text may refer to the front entry, which is popped by the time push_guide_action or
// step_deal_next_action returns, so it must not be read after either.
void class_global_thread::deal_guide_action(const std::string& text) {
    const auto action = json_value::parse(text);
    std::vector<struct_download_unit> missing;
    const auto read = [&missing](const json_value& checked) { missing = missing_pictures(checked); };
    // An action that cannot be read is dropped without a post, and the queue moves on.
    if (!action.valid() || !read_strictly(action, read)) return step_deal_next_action();
    if (missing.empty()) return push_guide_action();

    // Both counters start afresh for each action. With three pictures missing, two successes leave
    // one pending; if the third then fails three times, the action is posted all the same.
    m_pending_pictures = static_cast<int>(missing.size());
    m_failed_downloads = 0;
    for (const auto& unit : missing) download_picture(unit);
}

void class_global_thread::download_picture(const struct_download_unit& unit) {
    // An action can be posted without some pictures; their downloads must not count for the next one.
    const auto on_done = [this, turn = m_finished_actions](int code, const struct_download_unit& done) {
        if (turn == m_finished_actions) on_guide_download_return(code, done);
    };
    get_share_game_download()->download_to_file({unit.name, unit.url, unit.local_path}, {this, on_done});
}

void class_global_thread::on_guide_download_return(int code, const struct_download_unit& unit) {
    if (code == download_code::ok) {
        // Only a success lowers the count; a picture that is being retried stays pending.
        if (--m_pending_pictures == 0) push_guide_action();
    } else if (++m_failed_downloads > retries_per_action) {
        push_guide_action();
    } else {
        download_picture(unit);
    }
}

void class_global_thread::push_guide_action() {
    // Later actions may have arrived while this one waited for its pictures.
    get_share_global_data()->set_push_id(m_actions.front().push_id);
    // UIGuideAction reads the push id from the store and not from the text, so the id has to be
    // set before this post. The entry is popped only afterwards, as the text is taken from it.
    NotificationCenter::instance().post(notification::thread_guide, m_actions.front().text);
    step_deal_next_action();
}

}  // namespace hall
