/*
 * CFLocale.h - locale identifiers of the object-model stand-in.
 */
#ifndef CDM_CFLOCALE_H
#define CDM_CFLOCALE_H

#include <CoreFoundation/CoreFoundation.h>

CF_EXTERN_C_BEGIN

/*
 * The canonical locale identifier of a language code, locale identifier or
 * language name: "-" becomes "_", the language is lower case, a script
 * title case and a region upper case ("en-US" gives "en_US", "zh-hant-tw"
 * gives "zh_Hant_TW"); a POSIX encoding or modifier (".UTF-8", "@euro") is
 * dropped; an English language name gives its code ("Japanese" gives "ja").
 * NULL for NULL or a string that holds no identifier.
 */
CF_EXPORT CFStringRef CFLocaleCreateCanonicalLocaleIdentifierFromString(CFAllocatorRef allocator,
                                                                        CFStringRef localeIdentifier);
/* The same with "-" between the parts ("en_US" gives "en-US"). */
CF_EXPORT CFStringRef CFLocaleCreateCanonicalLanguageIdentifierFromString(CFAllocatorRef allocator,
                                                                          CFStringRef localeIdentifier);

CF_EXTERN_C_END

#endif /* CDM_CFLOCALE_H */
