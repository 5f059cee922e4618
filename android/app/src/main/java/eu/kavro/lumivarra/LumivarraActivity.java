package eu.kavro.lumivarra;

import org.libsdl.app.SDLActivity;

/**
 * The app's only activity: SDL's activity, which opens the full-screen
 * OpenGL ES surface and runs the native main() of libmain.so.
 */
public class LumivarraActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // c++_shared first: the native libraries are linked against it.
        return new String[] {"c++_shared", "SDL2", "main"};
    }
}
