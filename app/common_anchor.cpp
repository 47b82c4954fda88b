// Keeps the shared helper library non-empty while its sources land.
namespace pz { int common_anchor = 0; }
