// Keeps the game library non-empty until the executable's own pieces land.
