/*
 * CFPreferences.h - application preferences of the object-model stand-in.
 *
 * Values live in the process. "AppleLanguages", unless set, answers the
 * user's languages, read anew on each call by the rule of the library's
 * settings: the comma separated list in CDM_LANGUAGES, else the languages of
 * LANGUAGE (a colon separated list, ignored in the C locale), else the
 * messages locale (LC_ALL, LC_MESSAGES, LANG; "C" and "POSIX" stand for "en").
 */
#ifndef CDM_CFPREFERENCES_H
#define CDM_CFPREFERENCES_H

#include <CoreFoundation/CoreFoundation.h>

CF_EXTERN_C_BEGIN

CF_EXPORT extern const CFStringRef kCFPreferencesCurrentApplication;
CF_EXPORT extern const CFStringRef kCFPreferencesAnyApplication;

/* The value for the key (a new reference), or NULL. */
CF_EXPORT CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID);
/* NULL removes the key. */
CF_EXPORT void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID);
CF_EXPORT Boolean CFPreferencesAppSynchronize(CFStringRef applicationID);

CF_EXTERN_C_END

#endif /* CDM_CFPREFERENCES_H */
