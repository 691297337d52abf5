package com.driftline.engine;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * Implements a Java interface for the engine: every call of an interface method goes to native
 * code with the method's name and its boxed arguments, on the caller's thread. The native side
 * only copies the call and queues it, so the caller never waits. Object's own methods are
 * answered here.
 */
public final class NativeProxy implements InvocationHandler {
    private static final Object[] NO_ARGUMENTS = new Object[0];

    private final long handle;
    private final String interfaceName;

    private NativeProxy(long handle, String interfaceName) {
        this.handle = handle;
        this.interfaceName = interfaceName;
    }

    /** A new object implementing the named interface, whose calls reach the native receiver {@code handle}. */
    public static Object create(String interfaceName, long handle) throws ClassNotFoundException {
        ClassLoader loader = NativeProxy.class.getClassLoader();
        Class<?> type = Class.forName(interfaceName, false, loader);
        return Proxy.newProxyInstance(loader, new Class<?>[] {type}, new NativeProxy(handle, interfaceName));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals":
                    return proxy == args[0];
                case "hashCode":
                    return System.identityHashCode(proxy);
                default:
                    return "NativeProxy[" + interfaceName + " #" + handle + "]";
            }
        }
        // Native code answers no values: a method that must return one has no answer to give.
        if (method.getReturnType() != void.class) {
            throw new UnsupportedOperationException(
                    interfaceName + "." + method.getName() + " returns a value; native proxies answer only void methods");
        }
        dispatch(handle, interfaceName, method.getName(), args == null ? NO_ARGUMENTS : args);
        return null;
    }

    private static native void dispatch(long handle, String interfaceName, String method, Object[] args);
}
