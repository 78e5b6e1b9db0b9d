// Keeps the content library non-empty until its records land.
