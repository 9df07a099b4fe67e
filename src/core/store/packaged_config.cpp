/*
 * Fills the fields of packaged_config from the "config" elements of config.xml, each a pair of
 * name and value. Two tables lead from an element's name to the number or text field it sets, and
 * a name that neither table knows is kept in config_extras.
 */
#include "core/store/packaged_config.h"

#include "core/tools/tools.h"
#include "core/tools/xml.h"

namespace hall {

void packaged_config::read_packaged_config() {
    const auto file = read_xml_file("config.xml");
    if (!file) return;
    // The tables hold pointers to this object's own fields, so a new setting needs only a field
    // and a row here. area_id has no row: this method leaves it alone.
    const std::map<std::string, int*> numbers = {{"gameid", &game_id},
                                                 {"version", &version},
                                                 {"channelid", &channel_id},
                                                 {"packageid", &package_id},
                                                 {"port", &lobby_port}};
    const std::map<std::string, std::string*> texts = {{"keyword", &keyword},
                                                       {"umeng_appkey", &umeng_data.appkey},
                                                       {"umeng_channel", &umeng_data.channel},
                                                       {"umeng_message_secret", &umeng_data.message_secret},
                                                       {"wechat_appid", &wechat_data.appid},
                                                       {"wechat_appkey", &wechat_data.appkey},
                                                       {"wechat_mchid", &wechat_data.mchid},
                                                       {"address_config", &address_config},
                                                       {"address_port", &address_port},
                                                       {"packagename", &package_name},
                                                       {"channel_app_id", &channel_app_id},
                                                       {"address", &lobby_address}};
    // A field whose element is absent keeps its earlier value, so can_pay stays true unless the
    // file says 0. When a name occurs twice, the later element wins.
    for (const auto& element : file->children) {
        if (element.name != "config") continue;
        const auto name = element.attribute("name"), value = element.attribute("value");
        // can_pay is a bool, which the table of int pointers cannot hold, so it is handled apart.
        if (name == "canpay") {
            can_pay = class_tools::to_int(value) != 0;
        } else if (numbers.contains(name)) {
            *numbers.at(name) = class_tools::to_int(value);
        } else if (texts.contains(name)) {
            *texts.at(name) = value;
        } else {
            config_extras[name] = value;
        }
    }
}

}  // namespace hall
