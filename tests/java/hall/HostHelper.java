package hall;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** A helper class with every method and callback. It notes what it is asked. */
public final class HostHelper {
    static final List<String> calls = new ArrayList<>();
    static boolean broken = false;

    private static void note(String method, Object... arguments) {
        if (broken) throw new UnsupportedOperationException(method);
        calls.add(method + Arrays.toString(arguments));
    }

    public static void show_messagebox(String title, String text, int type) {
        note("show_messagebox", title, text, type);
    }
    public static String get_package_name() { note("get_package_name"); return "hall.test"; }
    public static String get_device_id() { note("get_device_id"); return "设备😀"; }
    public static String get_device_name() { note("get_device_name"); return "phone"; }
    public static String get_phone_number() { note("get_phone_number"); return null; }
    public static boolean get_wifi_status() { note("get_wifi_status"); return false; }
    public static int get_curr_battery() { note("get_curr_battery"); return 42; }
    public static boolean get_install_status(String name) { note("get_install_status", name); return false; }
    public static boolean get_install_plugin() { note("get_install_plugin"); return true; }
    public static int get_plugin_version() { note("get_plugin_version"); return 3; }
    public static byte[] get_storage_key() { note("get_storage_key"); return new byte[32]; }
    public static boolean send_sms(String recipient, String text) { note("send_sms", recipient, text); return true; }
    public static boolean open_url(String url) { note("open_url", url); return true; }
    public static boolean show_url(String url) { note("show_url", url); return false; }
    public static boolean run_url(String url) { note("run_url", url); return true; }
    public static boolean set_copy_string(String text) { note("set_copy_string", text); return true; }
    public static String get_copy_string() { note("get_copy_string"); return "剪贴板🀄\ud83d"; }
    public static void delete_file(String path) { note("delete_file", path); }
    public static void delete_files_from_directory(String directory, String name) {
        note("delete_files_from_directory", directory, name);
    }
    public static boolean channel_init() { note("channel_init"); return true; }
    public static boolean channel_login() { note("channel_login"); return true; }
    public static boolean channel_logout() { note("channel_logout"); return true; }
    public static boolean change_account_login() { note("change_account_login"); return true; }
    public static boolean wechat_login() { note("wechat_login"); return true; }
    public static boolean umeng_init(String user, String tags) { note("umeng_init", user, tags); return true; }
    public static boolean share_wechat(String title, String description, String icon, String link, int scene) {
        note("share_wechat", title, description, icon, link, scene);
        return true;
    }
    public static boolean share_wechat_image(String path, int scene) {
        note("share_wechat_image", path, scene);
        return true;
    }
    public static boolean create_custom_image(int width, int height) {
        note("create_custom_image", width, height);
        return true;
    }
    public static int start_audio_record() { note("start_audio_record"); return 0; }
    public static String finish_audio_record(int flag) { note("finish_audio_record", flag); return ""; }
    public static void pay_alipay(String order, String id, String name, String price, String user, String extra) {
        note("pay_alipay", order, id, name, price, user, extra);
    }
    public static void pay_weixinpay(String order, String id, String name, String price, String user, String extra) {
        note("pay_weixinpay", order, id, name, price, user, extra);
    }
    public static void channel_pay(String order, String id, String name, String price, String user, String extra) {
        note("channel_pay", order, id, name, price, user, extra);
    }

    public static native void nativechannelinitcallback(int code, String text);
    public static native void nativechannellogincallback(int code, String text);
    public static native void nativechannellogoutcallback(int code, String text);
    public static native void nativecreatecustomimagecallback(int code, String text);
    public static native void nativewechatlogincallback(int code, String text);
    public static native void nativesharewechatcallback(int code, String text);
    public static native void nativechannelchangelogincallback(int code, String text);
    public static native void nativerunurlcallback(int code);
    public static native void nativechangeaccountcallback(int code);
    public static native void nativemessageboxcallback(String text);
    public static native void nativealipaycallback(String text);
    public static native void nativeweixinpaycallback(String text);
    public static native void nativechannelpaycallback(String text);
}
