// CTabulatorArray: the positions of a report's column or row grid with the insets used to
// place text beside a boundary.
#pragma once

#include <vector>

namespace veltrona {

class CTabulatorArray {
public:
    void Clear() { m_pos.clear(); }
    void Add(int position) { m_pos.push_back(position); }
    void SetInsets(int left, int right) {
        m_leftInset = left;
        m_rightInset = right;
    }
    int Count() const { return static_cast<int>(m_pos.size()); }
    // Boundary i; indices past either end give the nearest boundary (0 for an empty grid).
    int operator[](int i) const;
    int LeftText(int i) const { return (*this)[i] + m_leftInset; }
    int RightText(int i) const { return (*this)[i] - m_rightInset; }
    int Center(int i) const { return ((*this)[i] + (*this)[i + 1]) / 2; }
    // The point p percent of the way back from boundary i + d to boundary i.
    int Proportional(int i, int d, int percent) const;

private:
    std::vector<int> m_pos;
    int m_leftInset = 0;
    int m_rightInset = 0;
};

} // namespace veltrona
