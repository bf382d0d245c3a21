#include "xexpressioncompiler.h"
#include <string.h>
#include "xscriptexception.h"
#include "xscripttokenizer.h"

namespace {

const unsigned short kOperandPriority = 0xFFFF;
// Each open parenthesis lifts the operators inside it above every level outside.
const unsigned short kParenthesisStep = 16;

bool IsOperand(unsigned int kind)
{
    return kind < 0x10;
}

// The kind and priority of an operator token; kind 0 for any other token.
unsigned int OperatorKind(int token, unsigned short* priority)
{
    switch (token)
    {
    case '+':
        *priority = 11;
        return XExpressionCompiler::KIND_ADD;
    case '-':
        *priority = 11;
        return XExpressionCompiler::KIND_SUBTRACT;
    case '*':
        *priority = 12;
        return XExpressionCompiler::KIND_MULTIPLY;
    case '/':
        *priority = 12;
        return XExpressionCompiler::KIND_DIVIDE;
    case '=':
        *priority = 1;
        return XExpressionCompiler::KIND_ASSIGN;
    }
    return 0;
}

}  // namespace

XExpressionCompiler::XExpressionCompiler() : m_last(0), m_root(0), m_nodeCount(0), m_depth(0)
{
    m_data = (unsigned char*)XDebugAlloc(DATA_SIZE, 0, XFILE, __LINE__);
    m_nodes = (sNode*)XDebugAlloc(MAX_NODES * sizeof(sNode), 0, XFILE, __LINE__);
    memset(&m_pool, 0, sizeof(m_pool));
    m_pool.m_begin = m_pool.m_write = m_data;
    m_pool.m_limit = m_data + DATA_SIZE;
}

XExpressionCompiler::~XExpressionCompiler()
{
    XDebugFree(m_data);
    XDebugFree(m_nodes);
}

// Operands and operators alternate, starting and ending with an operand; parentheses must
// close. Node kinds the file has no encoding for are refused, as are an operator first and
// an assignment to anything but a reference.
int XExpressionCompiler::CompileSection()
{
    ReadOperands();
    if (!m_root || m_depth || !IsOperand(m_last->m_kind))
        XScriptException::Throw();
    unsigned char* start = PutWord(m_section, 0);
    Write(m_root);
    SetWord(start, Written(m_section, start));
    return (int)Written(m_section, start);
}

void XExpressionCompiler::ReadOperands()
{
    for (;;)
    {
        unsigned short priority;
        unsigned int kind = OperatorKind(m_token, &priority);
        if (kind)
        {
            InsertOperator(kind, priority);
            NextToken();
        }
        else if (m_token == '(')
        {
            if ((m_last && IsOperand(m_last->m_kind)) || ++m_depth > MAX_PARENTHESES)
                XScriptException::Throw();
            NextToken();
        }
        else if (m_token == ')' && m_depth)
        {
            if (!m_last || !IsOperand(m_last->m_kind))
                XScriptException::Throw();
            --m_depth;
            NextToken();
        }
        else if (!ReadOperand())
            return;
    }
}

// An identifier (reference or call), a number or a string; false for a token that ends the
// expression. "!" has no encoding and is refused.
bool XExpressionCompiler::ReadOperand()
{
    unsigned char* data = m_pool.m_write;
    switch (m_token)
    {
    case XScriptTokenizer::TOKEN_IDENTIFIER:
        // Two operands in a row are refused where the second begins.
        if (m_last && IsOperand(m_last->m_kind))
            XScriptException::Throw();
        WriteReference(&m_pool);
        if (m_token != '(')
        {
            InsertNode(KIND_REFERENCE, data, Written(&m_pool, data));
            return true;
        }
        ReadCall();
        InsertNode(KIND_CALL, data, Written(&m_pool, data));
        return true;
    case XScriptTokenizer::TOKEN_NUMBER:
    {
        double value = m_tokenizer->GetNumber();
        Put(&m_pool, &value, sizeof(value));
        break;
    }
    case XScriptTokenizer::TOKEN_STRING:
    {
        int length = 0;
        const char* text = m_tokenizer->GetTextWithLength(&length);
        PutWord(&m_pool, (unsigned int)length + 4);
        Put(&m_pool, text, (unsigned int)length + 1);
        break;
    }
    case '!':
        XScriptException::Throw();
    default:
        return false;
    }
    InsertNode(m_token == XScriptTokenizer::TOKEN_NUMBER ? KIND_NUMBER : KIND_STRING, data, Written(&m_pool, data));
    NextToken();
    return true;
}

// The argument list {size, count, expression records} after "(": arguments separated by ",",
// ended by ")", which is consumed.
void XExpressionCompiler::ReadCall()
{
    unsigned char* start = PutWord(&m_pool, 0);
    unsigned char* count = PutWord(&m_pool, 0);
    unsigned int arguments = 0;
    if (NextToken() != ')')
        for (;;)
        {
            CompileExpression(&m_pool);
            SetWord(count, ++arguments);
            if (m_token == ')')
                break;
            Expect(',');
            NextToken();
        }
    NextToken();
    SetWord(start, Written(&m_pool, start));
}

XExpressionCompiler::sNode* XExpressionCompiler::InsertNode(unsigned int kind, unsigned char* data, unsigned int length)
{
    bool operand = IsOperand(kind);
    bool afterOperand = m_last && IsOperand(m_last->m_kind);
    if (operand == afterOperand || m_nodeCount >= MAX_NODES)
        XScriptException::Throw();
    sNode* node = &m_nodes[m_nodeCount++];
    memset(node, 0, sizeof(*node));
    node->m_kind = kind;
    node->m_data = data;
    node->m_length = length;
    node->m_priority = kOperandPriority;
    if (operand)
    {
        if (m_last)
        {
            m_last->m_right = node;
            node->m_parent = m_last;
        }
        else
            m_root = node;
    }
    m_last = node;
    return node;
}

// The operator takes as its left operand the largest complete expression before it whose
// operators bind at least as tightly ("=" groups from the right, the others from the left).
void XExpressionCompiler::InsertOperator(unsigned int kind, unsigned short priority)
{
    sNode* left = m_last;
    sNode* node = InsertNode(kind, 0, 0);
    node->m_priority = (unsigned short)(priority + m_depth * kParenthesisStep);
    node->m_rightFirst = kind == KIND_ASSIGN;
    while (left->m_parent && (left->m_parent->m_priority > node->m_priority ||
                              (left->m_parent->m_priority == node->m_priority && !node->m_rightFirst)))
        left = left->m_parent;
    node->m_parent = left->m_parent;
    if (node->m_parent)
        node->m_parent->m_right = node;
    else
        m_root = node;
    node->m_left = left;
    left->m_parent = node;
}

// Prefix order: the kind byte, then an operand's data or an operator's operands; "=" writes
// its value first and then its target, which must be a reference.
void XExpressionCompiler::Write(const sNode* node)
{
    unsigned char kind = (unsigned char)node->m_kind;
    Put(m_section, &kind, 1);
    if (IsOperand(node->m_kind))
    {
        Put(m_section, node->m_data, node->m_length);
        return;
    }
    if (node->m_kind == KIND_ASSIGN)
    {
        if (node->m_left->m_kind != KIND_REFERENCE)
            XScriptException::Throw();
        Write(node->m_right);
        Write(node->m_left);
        return;
    }
    Write(node->m_left);
    Write(node->m_right);
}
