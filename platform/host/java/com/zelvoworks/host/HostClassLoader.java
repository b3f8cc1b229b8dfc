package com.zelvoworks.host;

import java.io.IOException;
import java.io.InputStream;
import java.util.HashSet;
import java.util.Set;

/**
 * The system class loader of the desktop host. It defines the stand-in classes itself, so that the
 * native library loaded by Host belongs to the same loader as the classes whose callbacks it
 * serves, and it can leave classes out: the system property "storybook.host.absent" lists class
 * paths (comma separated) that this host does not have, or "*" for every class outside
 * com.zelvoworks.host.
 */
public final class HostClassLoader extends ClassLoader {
    static {
        registerAsParallelCapable();
    }

    private final Set<String> absent = new HashSet<>();
    private final boolean allAbsent;

    public HostClassLoader(ClassLoader parent) {
        super(parent);
        String list = System.getProperty("storybook.host.absent", "");
        boolean all = false;
        for (String name : list.split(",")) {
            String trimmed = name.trim();
            if (trimmed.equals("*")) all = true;
            else if (!trimmed.isEmpty()) absent.add(trimmed.replace('/', '.'));
        }
        allAbsent = all;
    }

    private static boolean isStandIn(String name) {
        return name.startsWith("com.zelvoworks.") || name.startsWith("com.tirsagames.");
    }

    private boolean isAbsent(String name) {
        if (name.startsWith("com.zelvoworks.host.")) return false;
        return allAbsent || absent.contains(name);
    }

    @Override
    protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
        if (!isStandIn(name) || name.equals(HostClassLoader.class.getName())) return super.loadClass(name, resolve);
        if (isAbsent(name)) throw new ClassNotFoundException(name + " is absent from this host");
        synchronized (getClassLoadingLock(name)) {
            Class<?> type = findLoadedClass(name);
            if (type == null) type = define(name);
            if (resolve) resolveClass(type);
            return type;
        }
    }

    private Class<?> define(String name) throws ClassNotFoundException {
        String path = name.replace('.', '/') + ".class";
        try (InputStream in = getParent().getResourceAsStream(path)) {
            if (in == null) throw new ClassNotFoundException(name);
            byte[] bytes = in.readAllBytes();
            return defineClass(name, bytes, 0, bytes.length);
        } catch (IOException e) {
            throw new ClassNotFoundException(name, e);
        }
    }
}
