/*
 * CFBundle.h - bundles of the object-model stand-in.
 *
 * A bundle is a folder. Its information dictionary is "Info.plist" in the
 * folder, its "Contents/" or its "Resources/". Resources are looked up in
 * the folder, then its "Resources/" and "Contents/Resources/" (the
 * unlocalised ones first), then in "<localisation>.lproj/" inside those, for
 * the bundle's localisation that best fits the user's languages and then its
 * development region. Names, types and localisations holding "/", NUL or
 * equal to "..", and sub-folders with a ".." component, find nothing.
 *
 * Code: the executable is the shared library named by the Info key
 * "CFBundleExecutable", else named like the folder without its extension
 * ("KTLSupport.framework/KTLSupport"), in the folder or "Contents/MacOS/".
 * It is opened with dlopen; each bundle object that loads it holds one of a
 * process-wide count of loads of that file, so that one object's unload
 * never takes code from under another. Releasing a bundle does not unload.
 *
 * Identifiers: CFBundleGetBundleWithIdentifier finds a live bundle made by
 * CFBundleCreate whose Info "CFBundleIdentifier" matches, else a bundle
 * beside a shared library loaded in the process: for "<dir>/lib<Name>.so"
 * the folders "<dir>/<Name>.bundle" and "<dir>/<Name>.framework".
 *
 * The main bundle is the folder named by CDM_MAIN_BUNDLE, else the folder of
 * the running executable.
 */
#ifndef CDM_CFBUNDLE_H
#define CDM_CFBUNDLE_H

#include <CoreFoundation/CFURL.h>
#include <CoreFoundation/CoreFoundation.h>

CF_EXTERN_C_BEGIN

typedef struct __CFBundle *CFBundleRef;

CF_EXPORT extern const CFStringRef kCFBundleIdentifierKey;
CF_EXPORT extern const CFStringRef kCFBundleVersionKey;
CF_EXPORT extern const CFStringRef kCFBundleExecutableKey;
CF_EXPORT extern const CFStringRef kCFBundleNameKey;
CF_EXPORT extern const CFStringRef kCFBundleDevelopmentRegionKey;
CF_EXPORT extern const CFStringRef kCFBundleLocalizationsKey;

CF_EXPORT CFTypeID CFBundleGetTypeID(void);
/* A new bundle for an existing folder; NULL otherwise. */
CF_EXPORT CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);
/* Not owned by the caller. */
CF_EXPORT CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);
CF_EXPORT CFBundleRef CFBundleGetMainBundle(void);

CF_EXPORT CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
CF_EXPORT CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
/* Empty (never NULL) when the folder has no Info.plist. */
CF_EXPORT CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle);
CF_EXPORT CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);

/* NULL when the bundle has no executable file. */
CF_EXPORT CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle);
/* Whether this bundle object holds a load of its executable. */
CF_EXPORT Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);
CF_EXPORT Boolean CFBundleLoadExecutable(CFBundleRef bundle);
CF_EXPORT void CFBundleUnloadExecutable(CFBundleRef bundle);
/* Load the executable first when this object has not. NULL for a name that
   is not exported. */
CF_EXPORT void *CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);
CF_EXPORT void *CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef symbolName);

/* resourceType with or without its leading "."; NULL or "" when the name
   carries its extension. subDirName may be NULL. */
CF_EXPORT CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName, CFStringRef resourceType,
                                           CFStringRef subDirName);
/* Only in that localisation's folder ("ja" also finds "Japanese.lproj"). */
CF_EXPORT CFURLRef CFBundleCopyResourceURLForLocalization(CFBundleRef bundle, CFStringRef resourceName,
                                                          CFStringRef resourceType, CFStringRef subDirName,
                                                          CFStringRef localizationName);
/* Every resource of the type, unlocalised first, in name order. */
CF_EXPORT CFArrayRef CFBundleCopyResourceURLsOfType(CFBundleRef bundle, CFStringRef resourceType,
                                                    CFStringRef subDirName);

/* The string for the key from the table "<tableName>.strings" ("Localizable"
   when NULL or empty); a missing key answers value, or the key itself when
   value is NULL or empty. */
CF_EXPORT CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value,
                                                  CFStringRef tableName);

/* The names of the "<name>.lproj" folders and of the Info
   "CFBundleLocalizations", in name order; NULL when there are none. */
CF_EXPORT CFArrayRef CFBundleCopyBundleLocalizations(CFBundleRef bundle);
/* The entries of locArray that best fit the user's languages ("AppleLanguages"),
   best first; the first entry when none fits; empty for an empty array. */
CF_EXPORT CFArrayRef CFBundleCopyPreferredLocalizationsFromArray(CFArrayRef locArray);
CF_EXPORT CFArrayRef CFBundleCopyLocalizationsForPreferences(CFArrayRef locArray, CFArrayRef prefArray);

CF_EXTERN_C_END

#endif /* CDM_CFBUNDLE_H */
