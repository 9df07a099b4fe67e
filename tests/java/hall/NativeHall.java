package hall;

/** The library's entries. A host declares this class as it stands; docs/java-host.md describes them. */
public final class NativeHall {
    public static final int TOUCH_DOWN = 0, TOUCH_UP = 1, TOUCH_MOVE = 2, TOUCH_CANCEL = 3;
    public static final int KEY_BACK = 0, KEY_MENU = 1, KEY_BACKSPACE = 2, KEY_ENTER = 3;

    static {
        System.loadLibrary("hall");
    }

    public static native void nativePrepare(String resourceFolder, String dataFolder);
    public static native void nativeInit(int width, int height);
    public static native boolean nativeRender(int[] pixels);
    public static native void nativeTouch(int action, float x, float y);
    public static native void nativeKey(int key);
    public static native boolean nativeIsEditing();
    public static native void nativeText(String text);
    public static native void nativePause();
    public static native void nativeResume();
    public static native void nativeStop();
}
