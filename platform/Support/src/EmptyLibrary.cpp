// Placeholder translation unit for the library before its entry point exists.
