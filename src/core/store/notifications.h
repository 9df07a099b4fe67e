// The names under which the hall posts to the notification centre, and what each carries.
#pragma once

namespace hall::notification {

inline constexpr auto update_self_data = "MSG_UPDATE_SELF_DATA";        // nothing
inline constexpr auto do_task = "MSG_DO_TASK";                          // a command, "verb:arguments"
inline constexpr auto do_guide = "MSG_DO_GUIDE";                        // a command
inline constexpr auto thread_guide = "MSG_THREAD_GUIDE";                // a guide action's JSON
inline constexpr auto thread_share = "MSG_THREAD_SHARE";                // a share's result
inline constexpr auto logon_data = "MSG_LOGON_DATA";                    // "verb:arguments"
inline constexpr auto guess_type = "MSG_GUESS_TYPE";                    // the mini card guess
inline constexpr auto pay_type = "MSG_PAY_TYPE";                        // the payment popup
inline constexpr auto apply_friend = "MSG_APPLY_FRIEND";                // a user id in decimal
inline constexpr auto push_message = "PUSH_NOTIE_MESSAGE";              // a notice's text
inline constexpr auto push_bugle = "PUSH_NOTIE_BUGLE";                  // a bugle's text
inline constexpr auto push_action = "PUSH_NOTIE_ACTION";                // a guide action's JSON
inline constexpr auto app_delegate = "lua_app_delegate";                // "enter_background" or "enter_foreground"
inline constexpr auto come_to_foreground = "event_come_to_foreground";  // nothing
inline constexpr auto begin_loading = "begin_loading";                  // nothing

// Scripts observe these but do not post them, since the observers trust the text: a command's address is filled with
// the session's values, and a logon or a guide action is carried out.
inline constexpr const char* posted_by_the_hall[] = {
    update_self_data, do_task,      do_guide,   thread_guide, thread_share, logon_data,         guess_type,    pay_type,
    apply_friend,     push_message, push_bugle, push_action,  app_delegate, come_to_foreground, begin_loading,
};

}  // namespace hall::notification
