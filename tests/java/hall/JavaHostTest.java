package hall;

import static hall.HostHelper.*;
import static hall.NativeHall.*;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.Objects;

/** Hosts the library as a phone's activity would. Its argument is the resource folder. */
public final class JavaHostTest {
    /** A helper class that lacks every method. */
    static final class BareHelper {}

    /** Calls a function of the hall, as its screens would (probe.cpp). */
    private static native String probe(String function);

    private static final int WIDTH = 960, HEIGHT = 640;
    private static final String TEXT = "你好😀";
    private static final String ORDER = "[no-1, p6, " + TEXT + ", 6, 1001, 0]";

    // The hall's function; what the host is asked; the result; the result when the host lacks the method.
    private static final String[][] FUNCTIONS = {
        {"show_messagebox", "show_messagebox[提示, " + TEXT + ", 1]", "", ""},
        {"get_package_name", "get_package_name[]", "hall.test", ""},
        {"get_udid", "get_device_id[]", "设备😀", ""},
        {"get_device_name", "get_device_name[]", "phone", "undefine"},
        {"get_phone_number", "get_phone_number[]", "", ""},
        {"get_wifi_status", "get_wifi_status[]", "0", "1"},
        {"get_curr_battery", "get_curr_battery[]", "42", "-1"},
        {"get_install_status", "get_install_status[a.b]", "0", "1"},
        {"bool_install_plugin", "get_install_plugin[]", "1", "0"},
        {"get_plugin_version", "get_plugin_version[]", "3", "0"},
        {"storage_key_size", "get_storage_key[]", "32", "0"},
        {"send_sms", "send_sms[10086, " + TEXT + "]", "1", "0"},
        {"open_url", "show_url[http://a]", "0", "1"},
        {"show_url", "open_url[http://b]", "1", "1"},
        {"run_url", "run_url[http://c]", "1", "1"},
        {"copy_to_pasteboard", "set_copy_string[a\0b\ufffd]", "1", "0"},
        {"read_from_pasteboard", "get_copy_string[]", "剪贴板🀄\ufffd", ""},
        {"delete_file", "delete_file[a/b]", "", ""},
        {"delete_files_from_directory", "delete_files_from_directory[games, list.xml]", "", ""},
        {"channel_init", "channel_init[]", "1", "0"},
        {"channel_login", "channel_login[]", "1", "0"},
        {"channel_logout", "channel_logout[]", "1", "0"},
        {"channel_change_login", "change_account_login[]", "1", "0"},
        {"channel_wechat_login", "wechat_login[]", "1", "0"},
        {"umeng_init", "umeng_init[1001, 00000001,00020000]", "1", "0"},
        {"share_wechat", "share_wechat[title, " + TEXT + ", icon.png, http://d, 1]", "1", "0"},
        {"share_wechat_image", "share_wechat_image[a.png, 0]", "1", "0"},
        {"create_custom_image", "create_custom_image[240, 120]", "1", "0"},
        {"start_audio_record", "start_audio_record[]", "0", "-1"},
        {"finish_audio_record", "finish_audio_record[0]", "", ""},
        {"pay_alipay", "pay_alipay" + ORDER, "1", "0"},
        {"pay_weixinpay", "pay_weixinpay" + ORDER, "1", "0"},
        {"channel_pay", "channel_pay" + ORDER, "1", "0"},
    };

    private static Path resources, folder;

    public static void main(String[] arguments) throws Exception {
        resources = Path.of(arguments[0]);
        folder = Files.createTempDirectory("hall-java-");
        try {
            expect("a frame before the start", false, nativeRender(null));
            System.loadLibrary("java_probe");
            badSettingsAreAClearError();

            start(resources);
            everyMethodIsCalled();
            everyCallbackArrives();
            aThrowingMethodHasFailed();
            framesAndInputPass();
            nativeStop();

            start(resourcesNaming("hall/JavaHostTest$BareHelper"));
            for (String[] row : FUNCTIONS) expect(row[0] + " on a bare host", row[3], probe(row[0]));
            nativeStop();
        } finally {
            try (var files = Files.walk(folder)) {
                files.sorted(Comparator.reverseOrder()).forEach(file -> file.toFile().delete());
            }
        }
    }

    private static void expect(String what, Object wanted, Object got) {
        if (!Objects.equals(wanted, got)) throw new AssertionError(what + ": wanted " + wanted + ", got " + got);
    }

    private static void start(Path resourceFolder) {
        nativePrepare(resourceFolder.toString(), folder.resolve("data").toString());
        nativeInit(WIDTH, HEIGHT);
        probe("take_over");
    }

    private static Path resourcesNaming(String helperClass) throws Exception {
        Path copy = Files.createTempDirectory(folder, "resources");
        try (var entries = Files.newDirectoryStream(resources)) {
            for (Path entry : entries) Files.createSymbolicLink(copy.resolve(entry.getFileName()), entry);
        }
        Path settings = copy.resolve("operator.json");
        String text = Files.readString(settings).replace("hall/HostHelper", helperClass);
        Files.delete(settings);
        Files.writeString(settings, text);
        return copy;
    }

    private static void badSettingsAreAClearError() throws Exception {
        for (Path bad : List.of(folder, resourcesNaming("hall/Missing"))) {
            try {
                start(bad);
                throw new AssertionError("started from " + bad);
            } catch (IllegalStateException error) {
                expect(error.getMessage(), true, error.getMessage().contains("operator.json"));
            }
        }
    }

    private static void everyMethodIsCalled() {
        for (String[] row : FUNCTIONS) {
            calls.clear();
            expect(row[0], row[2], probe(row[0]));
            expect(row[0], List.of(row[1]), calls);
        }
        // -Xcheck:jni warns when local references pile up.
        probe("many_calls");
    }

    private static void everyCallbackArrives() throws Exception {
        Thread sdk = new Thread(() -> {
            nativemessageboxcallback("cancel");
            nativemessageboxcallback("neither");
            nativerunurlcallback(-1);
            nativechangeaccountcallback(0);
            nativesharewechatcallback(2, null);
            nativewechatlogincallback(0, TEXT);
            nativecreatecustomimagecallback(0, "/头像.png");
            nativechannellogoutcallback(3, "out");
            nativechannellogincallback(0, "token");
            nativechannelinitcallback(4, "init");
            nativechannelchangelogincallback(5, "ignored");
            nativealipaycallback("success");
            nativeweixinpaycallback("success ");
        });
        sdk.start();
        sdk.join();
        expect("answers", "init 4 init;login 0 token;logout 3 out;image 0 /头像.png;wechat 0 " + TEXT
                + ";share 2 ;logon scene;url -1 ;cancel;", probe("heard"));
        expect("payments", "0 1 -1 ", probe("payments"));

        nativemessageboxcallback("ok");
        nativechannelpaycallback("success");
        expect("later answers", "ok;", probe("heard"));
        expect("later payments", "-1 -1 0 ", probe("payments"));
    }

    private static void aThrowingMethodHasFailed() {
        broken = true;
        for (String[] row : FUNCTIONS) expect(row[0] + " throwing", row[3].equals("1") ? "0" : row[3], probe(row[0]));
        broken = false;
    }

    // The probe's scene is green, with an edit box in its upper left corner.
    private static void framesAndInputPass() {
        int[] pixels = new int[WIDTH * HEIGHT];
        expect("a frame", true, nativeRender(pixels));
        expect("the last pixel", 0xff00ff00, pixels[pixels.length - 1]);

        nativeTouch(TOUCH_DOWN, 50, 20);
        nativeTouch(TOUCH_CANCEL, 50, 20);
        expect("editing after a cancelled touch", false, nativeIsEditing());
        nativeTouch(TOUCH_DOWN, 50, 20);
        nativeTouch(TOUCH_MOVE, 52, 20);
        nativeTouch(TOUCH_UP, 52, 20);
        expect("editing after a tap", true, nativeIsEditing());
        nativeText(TEXT + "x");
        nativeKey(KEY_BACKSPACE);
        nativeKey(KEY_ENTER);
        nativePause();
        nativeResume();
        nativeInit(WIDTH, HEIGHT);
        expect("input and lifecycle", TEXT + ";enter_background;enter_foreground;graphics;", probe("heard"));

        nativeKey(KEY_BACK);
        expect("a frame after the end", false, nativeRender(pixels));
    }
}
