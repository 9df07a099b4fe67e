// A player's head at a given size: from the cache, or a default figure until the picture has been downloaded.
#pragma once

#include "core/hall.h"
#include "engine/widgets/image_view.h"

namespace hall {

struct struct_download_unit;

namespace sex_id {
inline constexpr int female = 0, male = 1, not_given = 2;
}

class UICustomImage : public ImageView {
public:
    static UICustomImage* create() { return make<UICustomImage>(); }

    // Face 0 is a player who has uploaded no picture.
    void set_head(int width, int height, int user_id, int face_id, int sex);
    void set_real_head(int width, int height, int user_id, int face_id, int sex, bool have = false);
    void updata_head();
    void on_update_return(int code, const struct_download_unit& unit);

    // Scripts read and write these.
    int m_int_width = 0, m_int_height = 0, m_int_face_id = 0, m_int_user_id = 0, m_int_sex_id = 0;
    bool m_bool_have_head = false;

protected:
    virtual std::string default_figure() const;

private:
    bool wants_big() const { return m_int_width >= 160; }
    std::string head_name(int face_id) const;
    std::string cache_file(int face_id, bool big) const;
    std::string wanted_file() const { return cache_file(m_int_face_id, wants_big()); }

    void show(const std::string& file);
    bool try_show(const std::string& file);
    void show_stand_in();
    bool may_download() const;
    void download();

    std::string m_downloading;  // the cache file last asked for, until it is reported
};

}  // namespace hall
